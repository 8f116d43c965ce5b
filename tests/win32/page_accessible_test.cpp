// What Windows' accessibility interface tells of the keys and dots of a page: each is a
// graphic child with its name, its state as description, and "invisible" while not drawn.
#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <array>
#include <string>

#include "window/win32/page.hpp"
#include "window/win32/page_accessible.hpp"

namespace kavlo::win32 {
namespace {

std::u16string taken(BSTR text) {
    std::u16string out;
    if (text != nullptr) {
        out.assign(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
    }
    SysFreeString(text);  // the test itself links oleaut32
    return out;
}

VARIANT childId(long id) {
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// The Piano page in a host window that needs no display, with all 24 keys of B minor seventh lit as
// the refresh lights them, drawn in their stacking.
class PianoPage : public ::testing::Test {
  protected:
    void SetUp() override {
        host = CreateWindowExW(0, L"STATIC", L"host", 0, 0, 0, 400, 300, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
        page = std::make_unique<Page>(host, u"Piano");
        for (int i = 0; i < 24; ++i) {
            keys[i] = {Shape::Role::key, i, Shape::Form::rectangle, colours::keyAtRest};
            keys[i].box = RECT{10 * i, 0, 10 * i + 9, 40};
            page->addShape(&keys[i]);
        }
        keys[11].fill = colours::voiceKey;
        keys[23].fill = colours::voicePartner;
        keys[18].fill = colours::auxKey;
        keys[6].fill = colours::auxPartner;
        accessible = newPageAccessible(*page);
    }
    void TearDown() override {
        if (accessible != nullptr) {
            accessible->Release();
        }
        page.reset();
        DestroyWindow(host);
    }

    HWND host = nullptr;
    std::unique_ptr<Page> page;
    std::array<Shape, 24> keys{};
    IAccessible* accessible = nullptr;
};

struct KeyCase {
    long child;
    std::u16string name;
    std::u16string state;
};

TEST_F(PianoPage, EveryKeyIsAGraphicWithNameAndState) {
    long count = 0;
    ASSERT_EQ(accessible->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 24);
    const KeyCase cases[] = {
        {12, u"B, octave 1", u"chord tone"},
        {24, u"B, octave 2", u"octave partner of a chord tone"},
        {19, u"F sharp, octave 2", u"auxiliary tone"},
        {7, u"F sharp, octave 1", u"octave partner of an auxiliary tone"},
        {1, u"C, octave 1", u"not lit"},
    };
    for (const KeyCase& c : cases) {
        BSTR name = nullptr;
        BSTR description = nullptr;
        VARIANT role{};
        ASSERT_EQ(accessible->get_accName(childId(c.child), &name), S_OK);
        ASSERT_EQ(accessible->get_accDescription(childId(c.child), &description), S_OK);
        ASSERT_EQ(accessible->get_accRole(childId(c.child), &role), S_OK);
        EXPECT_TRUE(taken(name) == c.name) << "child " << c.child;
        EXPECT_TRUE(taken(description) == c.state) << "child " << c.child;
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_GRAPHIC);
    }
    BSTR name = nullptr;
    EXPECT_EQ(accessible->get_accName(childId(25), &name), E_INVALIDARG);
}

TEST_F(PianoPage, TheStateFollowsTheShapesAndTheTopmostShapeIsHit) {
    keys[0].fill = colours::voiceKey;
    BSTR description = nullptr;
    ASSERT_EQ(accessible->get_accDescription(childId(1), &description), S_OK);
    EXPECT_TRUE(taken(description) == u"chord tone");

    // Two overlapping keys: the one added later lies above and is the one found.
    keys[1].box = keys[0].box;
    POINT point{keys[0].box.left + 2, keys[0].box.top + 2};
    ClientToScreen(page->window(), &point);
    VARIANT hit{};
    ASSERT_EQ(accessible->accHitTest(point.x, point.y, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, 2);
}

TEST(DotPage, AHiddenDotIsInvisibleAndSaysSo) {
    HWND host = CreateWindowExW(0, L"STATIC", L"host", 0, 0, 0, 400, 300, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    {
        Page page(host, u"Guitar");
        std::array<Shape, 30> dots{};
        for (int p = 0; p < 30; ++p) {
            dots[p] = {Shape::Role::dot, p, Shape::Form::circle, colours::dotAfterReset};
            dots[p].drawn = false;
            page.addShape(&dots[p]);
        }
        dots[29].drawn = true;
        dots[29].fill = colours::furtherDot;
        IAccessible* accessible = newPageAccessible(page);
        BSTR name = nullptr;
        BSTR description = nullptr;
        VARIANT state{};
        ASSERT_EQ(accessible->get_accName(childId(30), &name), S_OK);
        ASSERT_EQ(accessible->get_accDescription(childId(30), &description), S_OK);
        EXPECT_TRUE(taken(name) == u"G string, fret 4");
        EXPECT_TRUE(taken(description) == u"B");
        ASSERT_EQ(accessible->get_accDescription(childId(1), &description), S_OK);
        EXPECT_TRUE(taken(description) == u"not shown");
        ASSERT_EQ(accessible->get_accState(childId(1), &state), S_OK);
        EXPECT_TRUE(state.lVal & STATE_SYSTEM_INVISIBLE);
        accessible->Release();
    }
    DestroyWindow(host);
}

}  // namespace
}  // namespace kavlo::win32

// What Windows' accessibility interface tells of the keys and dots of a page: each is a
// graphic child with its name, its state as description, and "invisible" while not drawn.
#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <string>

#include "window/win32/page_accessible.hpp"
#include "window/win32/page_window.hpp"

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

// The Piano page in a host window that needs no display, with the keys of B minor seventh lit as
// the refresh lights them.
class PianoPage : public ::testing::Test {
  protected:
    void SetUp() override {
        host = CreateWindowExW(0, L"STATIC", L"host", 0, 0, 0, 400, 300, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
        page = std::make_unique<PageWindow>(host, keyboard, RECT{0, 0, 400, 300}, 96);
        keyboard.shape(11).fill = colours::voiceKey;
        keyboard.shape(23).fill = colours::voicePartner;
        keyboard.shape(18).fill = colours::auxKey;
        keyboard.shape(6).fill = colours::auxPartner;
        accessible = newPageAccessible(*page);
    }
    void TearDown() override {
        if (accessible != nullptr) {
            accessible->Release();
        }
        page.reset();
        DestroyWindow(host);
    }

    // A point of the page given in twips relative to the tab control, on the screen.
    POINT onScreen(int leftTwips, int topTwips) const {
        POINT point{layout::toPixels(leftTwips),
                    layout::toPixels(topTwips) - layout::toPixels(layout::tabStripHeight)};
        ClientToScreen(page->window(), &point);
        return point;
    }

    HWND host = nullptr;
    form::Keyboard keyboard;
    std::unique_ptr<PageWindow> page;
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
    keyboard.shape(0).fill = colours::voiceKey;
    BSTR description = nullptr;
    ASSERT_EQ(accessible->get_accDescription(childId(1), &description), S_OK);
    EXPECT_TRUE(taken(description) == u"chord tone");

    // C sharp's top strip is C sharp; below it, D lies above C sharp and is the one found.
    VARIANT hit{};
    const POINT strip = onScreen(1250, 1000);
    ASSERT_EQ(accessible->accHitTest(strip.x, strip.y, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, 2);
    const POINT covered = onScreen(1250, 1500);
    ASSERT_EQ(accessible->accHitTest(covered.x, covered.y, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, 3);

    // Where a screen reader is told the key lies: C sharp, 255 x 735 twips at 1080, 960.
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
    ASSERT_EQ(accessible->accLocation(&left, &top, &width, &height, childId(2)), S_OK);
    const POINT corner = onScreen(1080, 960);
    EXPECT_EQ(left, corner.x);
    EXPECT_EQ(top, corner.y);
    EXPECT_EQ(width, layout::toPixels(255));
    EXPECT_EQ(height, layout::toPixels(735));
}

TEST(DotPage, AHiddenDotIsInvisibleAndSaysSo) {
    HWND host = CreateWindowExW(0, L"STATIC", L"host", 0, 0, 0, 400, 300, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    {
        form::Fretboard fretboard;
        PageWindow page(host, fretboard, RECT{0, 0, 400, 300}, 96);
        for (int p = 0; p < 30; ++p) {
            fretboard.shape(p).drawn = false;
            fretboard.shape(p).fill = colours::dotAfterReset;
        }
        fretboard.shape(29).drawn = true;
        fretboard.shape(29).fill = colours::furtherDot;
        IAccessible* accessible = newPageAccessible(page);
        BSTR name = nullptr;
        BSTR description = nullptr;
        VARIANT state{};
        // Child ids count in the reading order: the G string's fourth fret comes after its
        // open string and first three frets, the 20th.
        ASSERT_EQ(accessible->get_accName(childId(20), &name), S_OK);
        ASSERT_EQ(accessible->get_accDescription(childId(20), &description), S_OK);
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

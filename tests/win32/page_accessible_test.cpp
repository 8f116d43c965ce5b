// What Windows' accessibility interface tells of the keys and dots of a page: each is a child
// object of its own, a graphic with its name, its state as description, and "invisible" while
// not drawn, as a screen reader finds it from the page's child id.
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

const VARIANT self = childId(CHILDID_SELF);

// A child of the page as a screen reader takes it from a child id: an object of its own, with
// one reference for the caller, or null.
IAccessible* childOf(IAccessible* page, long id) {
    IDispatch* dispatch = nullptr;
    if (page->get_accChild(childId(id), &dispatch) != S_OK || dispatch == nullptr) {
        return nullptr;
    }
    IAccessible* child = nullptr;
    dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child));
    dispatch->Release();
    return child;
}

// What a child says of itself: its name, its description, its role and its state.
struct Heard {
    std::u16string name;
    std::u16string description;
    long role = 0;
    long state = 0;
};

Heard heard(IAccessible* child) {
    Heard out;
    BSTR name = nullptr;
    BSTR description = nullptr;
    VARIANT role{};
    VARIANT state{};
    EXPECT_EQ(child->get_accName(self, &name), S_OK);
    EXPECT_EQ(child->get_accDescription(self, &description), S_OK);
    EXPECT_EQ(child->get_accRole(self, &role), S_OK);
    EXPECT_EQ(child->get_accState(self, &state), S_OK);
    out.name = taken(name);
    out.description = taken(description);
    out.role = role.lVal;
    out.state = state.lVal;
    child->Release();
    return out;
}

Heard heardChild(IAccessible* page, long id) {
    IAccessible* child = childOf(page, id);
    if (child == nullptr) {
        ADD_FAILURE() << "no child " << id;
        return {};
    }
    return heard(child);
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
        const Heard key = heardChild(accessible, c.child);
        EXPECT_TRUE(key.name == c.name) << "child " << c.child;
        EXPECT_TRUE(key.description == c.state) << "child " << c.child;
        EXPECT_EQ(key.role, ROLE_SYSTEM_GRAPHIC);
    }
    EXPECT_EQ(childOf(accessible, 25), nullptr);
    EXPECT_EQ(childOf(accessible, 0), nullptr);

    // Each key is its own object: it answers for itself alone, and its parent is the page.
    IAccessible* key = childOf(accessible, 1);
    ASSERT_NE(key, nullptr);
    BSTR name = nullptr;
    EXPECT_EQ(key->get_accName(childId(1), &name), E_INVALIDARG);
    long grandchildren = -1;
    ASSERT_EQ(key->get_accChildCount(&grandchildren), S_OK);
    EXPECT_EQ(grandchildren, 0);
    IDispatch* parent = nullptr;
    ASSERT_EQ(key->get_accParent(&parent), S_OK);
    EXPECT_EQ(parent, static_cast<IDispatch*>(accessible));
    parent->Release();
    key->Release();
}

TEST_F(PianoPage, TheStateFollowsTheShapesAndTheTopmostShapeIsHit) {
    keyboard.shape(0).fill = colours::voiceKey;
    EXPECT_TRUE(heardChild(accessible, 1).description == u"chord tone");

    // C sharp's top strip is C sharp; below it, D lies above C sharp and is the one found.
    const auto hitAt = [&](POINT point) {
        VARIANT hit{};
        EXPECT_EQ(accessible->accHitTest(point.x, point.y, &hit), S_OK);
        EXPECT_EQ(hit.vt, VT_DISPATCH);
        IAccessible* child = nullptr;
        if (hit.vt == VT_DISPATCH && hit.pdispVal != nullptr) {
            hit.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child));
            hit.pdispVal->Release();
        }
        return child != nullptr ? heard(child).name : u"<nothing>";
    };
    EXPECT_TRUE(hitAt(onScreen(1250, 1000)) == u"C sharp, octave 1");
    EXPECT_TRUE(hitAt(onScreen(1250, 1500)) == u"D, octave 1");

    // Where a screen reader is told the key lies: C sharp, 255 x 735 twips at 1080, 960.
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
    IAccessible* cSharp = childOf(accessible, 2);
    ASSERT_NE(cSharp, nullptr);
    ASSERT_EQ(cSharp->accLocation(&left, &top, &width, &height, self), S_OK);
    cSharp->Release();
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
        // Child ids count in the reading order: the G string's fourth fret comes after its
        // open string and first three frets, the 20th.
        const Heard fourthFret = heardChild(accessible, 20);
        EXPECT_TRUE(fourthFret.name == u"G string, fret 4");
        EXPECT_TRUE(fourthFret.description == u"B");
        const Heard open = heardChild(accessible, 1);
        EXPECT_TRUE(open.description == u"not shown");
        EXPECT_TRUE(open.state & STATE_SYSTEM_INVISIBLE);
        accessible->Release();
    }
    DestroyWindow(host);
}

}  // namespace
}  // namespace kavlo::win32

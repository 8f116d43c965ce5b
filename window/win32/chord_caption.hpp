#pragma once

#include <windows.h>

#include <string>

#include "engine/controls.hpp"

namespace kavlo::win32 {

// lblChord: the chord name above the instruments, a static label that the form draws. It
// shows the caption as laid out, the root and then the suffix on its right, whatever their
// scripts, and is heard in words: "C sharp minor seven".
class ChordCaption {
  public:
    // Made at its place; window() is null when Windows did not make it.
    ChordCaption(HWND form, RECT place);
    ChordCaption(const ChordCaption&) = delete;
    ChordCaption& operator=(const ChordCaption&) = delete;

    HWND window() const { return label_; }

    // The caption's font, which the caller keeps.
    void setFont(HFONT font);

    // Shows a caption that begins with the root text, and the chord it names in words. A chord
    // that sounds new is told to screen readers as a change of the label's name and of a
    // polite live region, so that a pick is heard once, in words, wherever the focus is.
    void setCaption(const Text& caption, const Text& root, const std::u16string& said);

    // The chord name in words, as screen readers hear it.
    const std::u16string& said() const { return told_; }

    // Draws the label, as the form is asked to when it repaints.
    void draw(HDC dc, const RECT& area) const;

  private:
    static LRESULT procedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                             DWORD_PTR reference, WNDPROC original);

    HWND label_ = nullptr;
    HFONT font_ = nullptr;
    Text root_;               // the root text that the caption begins with
    std::u16string told_;     // the chord name in words, as screen readers last heard of it
    bool liveGiven_ = false;  // the label marked as a live region, once first asked for
};

}  // namespace kavlo::win32

#pragma once

#include <windows.h>

namespace kavlo::win32 {

// The form's fonts at a screen's density: the desktop's message font for the lists and tabs,
// and the chord name's own.
class FormFonts {
  public:
    explicit FormFonts(int dpi);
    FormFonts(const FormFonts&) = delete;
    FormFonts& operator=(const FormFonts&) = delete;
    ~FormFonts();

    HFONT list() const { return list_; }
    HFONT caption() const { return caption_; }
    // How high a line of the lists' font is: a list item's height.
    int listLineHeight() const { return listLineHeight_; }

  private:
    HFONT list_ = nullptr;
    HFONT caption_ = nullptr;
    int listLineHeight_ = 0;
};

}  // namespace kavlo::win32

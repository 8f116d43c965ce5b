#pragma once

#include <windows.h>

#include <functional>
#include <utility>

namespace kavlo::win32 {

// A control of the form that answers for what its own window tells: Windows sends a child's
// commands (WM_COMMAND) and notifications (WM_NOTIFY) to the form, which hands each to the
// control whose window sent it.
class FormChild {
  public:
    FormChild() = default;
    FormChild(const FormChild&) = delete;
    FormChild& operator=(const FormChild&) = delete;
    virtual ~FormChild() = default;

    virtual HWND window() const = 0;
    virtual void command(WORD /*code*/) {}
    virtual void notify(const NMHDR& /*notice*/) {}
};

// One of Windows' own controls that needs no class of its own: its window, and what the form
// does when it sends a command or a notification.
class PlainChild final : public FormChild {
  public:
    using OnCommand = std::function<void(WORD code)>;
    using OnNotify = std::function<void(const NMHDR& notice)>;

    explicit PlainChild(HWND window, OnCommand onCommand = {}, OnNotify onNotify = {})
        : window_(window), onCommand_(std::move(onCommand)), onNotify_(std::move(onNotify)) {}

    HWND window() const override { return window_; }
    void command(WORD code) override {
        if (onCommand_) {
            onCommand_(code);
        }
    }
    void notify(const NMHDR& notice) override {
        if (onNotify_) {
            onNotify_(notice);
        }
    }

  private:
    HWND window_;
    OnCommand onCommand_;
    OnNotify onNotify_;
};

}  // namespace kavlo::win32

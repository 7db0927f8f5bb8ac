#pragma once

// Marks the time a window's own modal dialog or message box is up, so that
// the focus it takes and gives back does not count as another window's.
namespace settings {

class OwnDialog {
public:
    explicit OwnDialog(int& open) : open_(open) { ++open_; }
    ~OwnDialog() { --open_; }
    OwnDialog(const OwnDialog&) = delete;
    OwnDialog& operator=(const OwnDialog&) = delete;

private:
    int& open_;
};

} // namespace settings

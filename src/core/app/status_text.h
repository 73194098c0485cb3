#pragma once
// A status text shown while an operation runs and cleared when it ends, however it ends, so that
// no "Reranking..." stays in the status bar after the work is done.
//
//   StatusDuring shown(GetLocalString(11000, "Initial File Check... "));
//   shown.change(GetLocalString(...));   // the next step's text

#include <string_view>

namespace sk {

class StatusDuring {
public:
    explicit StatusDuring(std::string_view text, bool show = true);
    ~StatusDuring();
    StatusDuring(const StatusDuring&) = delete;
    StatusDuring& operator=(const StatusDuring&) = delete;

    void change(std::string_view text);

private:
    bool show_;
};

}  // namespace sk

#pragma once
// The classification of failures: an error number selects the message a person reads and the
// buttons offered to answer it.

#include <string>
#include <string_view>

#include "core/app/ui.h"

namespace sk {

struct ErrorBox {
    std::string message;  // the classified text, without the details
    Buttons buttons;
    Icon icon;
};

// The box for error `number`. `source` is the qualified name of the failing procedure: a clipboard
// failure of the graph window says that the chart is printed through the clipboard.
ErrorBox classifyError(int number, std::string_view source);

}  // namespace sk

#pragma once
// Every text a person sees is looked up by its numeric id in the current language, with the
// English text written at the call site:
//
//   showMessage(GetLocalString(7102, "Not a valid STRIDEKEEPER Database."));
//
// The id and the English text must be literals at the call site: the English table and the
// translation coverage are built by reading the sources.

#include <string>
#include <string_view>

namespace sk {

std::string GetLocalString(int id, std::string_view englishDefault);

}  // namespace sk

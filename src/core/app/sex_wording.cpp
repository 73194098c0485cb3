#include "core/app/sex_wording.h"

#include "core/i18n/local_string.h"

namespace sk {

SexWording sexWording(int favSex) {
    switch (favSex) {
        case 2:
            return {GetLocalString(7567, "Girls"), GetLocalString(7568, "Boys")};
        case 3:
            return {GetLocalString(7569, "Female"), GetLocalString(7570, "Male")};
        default:
            return {GetLocalString(7565, "Women"), GetLocalString(7566, "Men")};
    }
}

}  // namespace sk

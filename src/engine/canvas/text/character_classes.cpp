/*
 * Tells word characters from the rest by the general category that HarfBuzz's default Unicode
 * functions report.
 */
#include "engine/canvas/text/character_classes.h"

#include <hb.h>

namespace Tav {

bool IsWordCharacter(char32_t codePoint) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), codePoint)) {
        case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
        // Other kinds of number fall through to false: the digit 7 is a word character, the
        // one-half sign is not.
        case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_CONNECT_PUNCTUATION: return true;
        default: return false;
    }
}

}  // namespace Tav

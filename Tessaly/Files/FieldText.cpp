/*
 * Writes a float with six significant digits, then up to nine, stopping at the first text
 * ReadNumber turns back into the same float.
 */
#include "Tessaly/Files/FieldText.h"

#include <cstdio>  // Required for: std::snprintf()

namespace Tessaly {

std::string LightText(float light) {
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(light));
        float back = 0.0f;
        if (ReadNumber(text, back) && back == light) {
            break;
        }
    }
    return text;
}

}  // namespace Tessaly

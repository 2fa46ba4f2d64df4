/*
 * Checks a portal's destination token in stages and turns it into grid coordinates or into error
 * lines for the map loader. The brackets come first, then the number of items, then their
 * characters, and last the values against the grid size. The first stage that fails ends the
 * parsing, so a rejected token reports one problem. Nothing is logged here: the lines travel in
 * the result.
 */
#include "Tessaly/World/PortalDestination.h"

#include <cstdint>
#include <limits>

namespace Tessaly {

namespace {

// Leaves valid false and both coordinates at -1.
PortalDestination Rejected(std::string message) {
    PortalDestination result;
    result.errors.push_back(std::move(message));
    return result;
}

// Splits like successive getline calls with ';' as the line end: each ';' ends an item, a
// trailing ';' adds no empty item, and an empty text gives none.
std::vector<std::string> SplitItems(const std::string& text) {
    // "3;4" and "3;4;" both give two items, while ";4" gives an empty item and "4".
    std::vector<std::string> items;
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t end = text.find(';', begin);
        if (end == std::string::npos) {
            items.push_back(text.substr(begin));
            break;
        }
        items.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return items;
}

// An empty item passes and is left for ToInt to refuse; a sign does not, so "-1" ends here.
bool AllAsciiDigits(const std::string& item) {
    for (char c : item) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Digits only, already checked. False when the item is empty or the value does not fit a
// 32-bit integer; leading zeros are fine.
bool ToInt(const std::string& item, int& value) {
    if (item.empty()) {
        return false;
    }
    std::int64_t accumulated = 0;
    for (char c : item) {
        accumulated = accumulated * 10 + (c - '0');
        // Tested after each digit, so accumulated stays within 2147483647 * 10 + 9 and cannot
        // overflow 64 bits, however long the item is.
        if (accumulated > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
    }
    value = static_cast<int>(accumulated);
    return true;
}

std::string CoordinateProblem(const char* which, const std::string& item) {
    if (item.empty()) {
        return std::string("The ") + which + " coordinate is empty!";
    }
    return std::string("The ") + which + " coordinate is too large! Coordinate: " + item;
}

}  // namespace

PortalDestination ParsePortalDestination(const std::string& token, int width, int height) {
    if (token.empty()) {
        PortalDestination result;
        result.valid = true;
        result.column = 0;
        result.row = 0;
        result.errors.push_back("No destination is set for the teleprot (Setting 0,0)");
        return result;
    }
    if (token.front() != '(') {
        return Rejected("Invalid teleport destination! First bracket missing!");
    }
    if (token.size() < 2 || token.back() != ')') {
        return Rejected("Invalid teleport destination! Second bracket missing!");
    }
    const std::vector<std::string> items = SplitItems(token.substr(1, token.size() - 2));
    if (items.empty()) {
        return Rejected("Not enough teleport coordinates! No coordinates!");
    }
    if (items.size() == 1) {
        return Rejected("Not enough teleport coordinates! Only one coordinate: " + items[0]);
    }
    if (items.size() > 2) {
        PortalDestination result = Rejected("Too much coordinates! Coordinates: ");
        // "(1;2;3)" gives four lines: the heading, then one for each item.
        result.errors.insert(result.errors.end(), items.begin(), items.end());
        return result;
    }
    // Both items must pass before ToInt, which subtracts '0' from each character.
    if (!AllAsciiDigits(items[0])) {
        return Rejected("The first coordinate contains non-digit characters!");
    }
    if (!AllAsciiDigits(items[1])) {
        return Rejected("The second coordinate contains non-digit characters!");
    }
    int column = 0;
    int row = 0;
    if (!ToInt(items[0], column)) {
        return Rejected(CoordinateProblem("first", items[0]));
    }
    if (!ToInt(items[1], row)) {
        return Rejected(CoordinateProblem("second", items[1]));
    }
    // Digits alone cannot make a negative number, so testing the upper ends is enough: with a
    // width of 32, column 31 passes and 32 is rejected.
    if (column > width - 1 || row > height - 1) {
        return Rejected("The teleport's destination is out of world bounds!");
    }
    PortalDestination result;
    result.valid = true;
    result.column = column;
    result.row = row;
    return result;
}

}  // namespace Tessaly

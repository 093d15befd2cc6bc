// The export chooser's page range: the chosen list items, all of them, or a
// typed list of 1-based numbers and ranges such as "1,3,6" or "3-6".
#ifndef NY_PAGE_LIST_H
#define NY_PAGE_LIST_H

#include <QString>

#include <vector>

namespace page_list {

enum class Range
{
    Chosen = 0,
    All = 1,
    Nominated = 2
};

// Not empty, and every comma-separated item is a number a or a range a-b
// with 1 <= a <= b <= pageCount. Leading zeros are allowed; a number too
// large for an int counts as 0.
bool isLegal(const QString& text, int pageCount);

// The 0-based indexes to export, ascending and without duplicates. An
// empty or illegal typed list exports the chosen items.
std::vector<int> exportIndexes(Range range, const QString& text, int pageCount,
                               const std::vector<int>& chosen);

} // namespace page_list

#endif

/*
 * Parses the export chooser's typed page list into 1-based ranges and turns the chosen range mode
 * into sorted, deduplicated 0-based indexes. parseList splits the text on commas and checks each
 * part through parseItem against the page count. isLegal only reports whether that parse succeeds,
 * while exportIndexes expands the parsed ranges.
 */
#include "page_list.h"

#include <QStringList>

#include <algorithm>

namespace page_list {

namespace {

struct Item
{
    int first = 0;
    int last = 0;
};

int numberOf(const QString& digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    // A failed conversion, such as letters or digits overflowing an int, yields 0, which parseList
    // then rejects as below 1.
    return ok ? value : 0;
}

// One comma-separated part; false when it is no number or range.
bool parseItem(const QString& part, Item* item)
{
    QString first;
    QString second;
    bool inSecond = false;
    for (const QChar c : part) {
        if (c == QLatin1Char('-')) {
            // A leading '-' or a second '-', as in "1-2-3", makes the part illegal.
            if (first.isEmpty() || inSecond) {
                return false;
            }
            inSecond = true;
        } else {
            (inSecond ? second : first).append(c);
        }
    }
    // Rejects an empty part, such as the one from ",," or a trailing comma, and an open range such
    // as "3-".
    if (first.isEmpty() || (inSecond && second.isEmpty())) {
        return false;
    }
    item->first = numberOf(first);
    item->last = inSecond ? numberOf(second) : item->first;
    return true;
}

bool parseList(const QString& text, int pageCount, std::vector<Item>* items)
{
    if (text.isEmpty()) {
        return false;
    }
    // KeepEmptyParts makes "1,,2" fail instead of reading as "1,2".
    for (const QString& part : text.split(QLatin1Char(','), Qt::KeepEmptyParts)) {
        Item item;
        // Example with pageCount 5: "2-4" passes; "4-2" fails on first > last; "0" fails on first
        // < 1; "3-6" fails on last > pageCount.
        if (!parseItem(part, &item) || item.first < 1 || item.first > item.last ||
            item.last > pageCount) {
            return false;
        }
        items->push_back(item);
    }
    return true;
}

} // namespace

bool isLegal(const QString& text, int pageCount)
{
    std::vector<Item> items;
    return parseList(text, pageCount, &items);
}

std::vector<int> exportIndexes(Range range, const QString& text, int pageCount,
                               const std::vector<int>& chosen)
{
    std::vector<int> indexes;
    std::vector<Item> items;
    if (range == Range::All) {
        for (int i = 0; i < pageCount; ++i) {
            indexes.push_back(i);
        }
    } else if (range == Range::Nominated && parseList(text, pageCount, &items)) {
        for (const Item& item : items) {
            for (int page = item.first; page <= item.last; ++page) {
                indexes.push_back(page - 1);
            }
        }
    } else {
        // Range::Chosen, and Nominated with a list that does not parse, both take the chosen
        // items.
        indexes = chosen;
    }
    // Overlapping ranges such as "1-3,2" give indexes 0, 1 and 2 once each.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

} // namespace page_list

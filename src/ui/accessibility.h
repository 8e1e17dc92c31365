#pragma once
// Every control can be addressed by screen readers and outside test tools: its accessible description
// is its name, and each caption label is the buddy of the box it names.

#include <utility>
#include <vector>

class QWidget;

namespace parcelon {

void applyAccessibility(QWidget *form, const std::vector<std::pair<const char *, const char *>> &labelBuddies = {});

} // namespace parcelon

#pragma once

class QAccessibleInterface;

namespace kavlo {

class TabStrip;

// The tab strip as screen readers read it: a page tab list whose children are its tabs alone.
// Qt's own counts its two scroll buttons as children too, hidden as they are, so a screen
// reader said "2 of 4" of the second of two tabs.
QAccessibleInterface* tabStripAccessible(TabStrip* strip);

}  // namespace kavlo

#pragma once

// Makes every tab title of a tab widget show at the widget's width rather than behind
// scroll arrows: narrower side spaces in each tab and, where titles may break, the
// widest title broken over two lines at its middle blank until the tabs fit. A broken
// title keeps its text apart from the line break; read it with tabTitle().

class QTabWidget;
class QString;

// A second call for the same widget does nothing.
void fitTabs(QTabWidget *tabs, bool breakTitles);

// The tab's title as set, without a line break fitTabs added.
QString tabTitle(const QTabWidget *tabs, int index);

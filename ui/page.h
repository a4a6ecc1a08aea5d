// The page contract: a page is built with no arguments and reads what it
// needs from the data store. The main window calls reload() on arrival
// (for pages that have it) and replaces a page that reports stale().
#pragma once

#include <QWidget>

class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(QWidget* parent = nullptr) : QWidget(parent) {}

    // Pages that re-read the store on arrival answer true and override reload().
    virtual bool has_reload() const { return false; }
    virtual void reload() {}
    // True when built under settings that have changed since.
    virtual bool stale() const { return false; }
    // The Home page's next-dose card; called on every navigation and tick.
    virtual void refresh_time() {}
    // Asked before the owner leaves the page for another; a page holding
    // unsaved edits asks what to do with them, and false keeps the owner here.
    virtual bool may_leave() { return true; }
    // Whether the page holds edits the owner hasn't saved, which a reload
    // would overwrite (a change from another computer then waits for them).
    virtual bool holds_edits() const { return false; }

    // A page fills the area the window gives it and scrolls or wraps its
    // own content there; its height never follows its width. Saying so
    // keeps the window from asking every page in the stack, the hidden
    // ones too, to lay out all its wrapped text on each arrival.
    bool hasHeightForWidth() const override { return false; }
};

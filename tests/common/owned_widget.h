// A widget that a test owns until its scope ends, even when a failing check
// returns early; one that deleted itself first (a dialog closed with
// WA_DeleteOnClose) is not deleted twice.
#ifndef NYTEST_OWNED_WIDGET_H
#define NYTEST_OWNED_WIDGET_H

#include <QObject>
#include <QPointer>

#include <memory>

namespace nytest {

struct DeleteIfAlive
{
    QPointer<QObject> alive;

    void operator()(QObject*) const { delete alive.data(); }
};

template <typename Widget> using Owned = std::unique_ptr<Widget, DeleteIfAlive>;

template <typename Widget> Owned<Widget> owned(Widget* widget)
{
    return Owned<Widget>(widget, DeleteIfAlive{widget});
}

} // namespace nytest

#endif // NYTEST_OWNED_WIDGET_H

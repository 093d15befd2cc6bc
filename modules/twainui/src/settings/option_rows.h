// One object per option row of the settings dialog. The row kind (type and
// constraint, see option_controls.h) picks the class; each builds its
// widgets, shows a value without reporting an edit, reports the operator's
// edits through edited(), and puts an answer of the backend back the way its
// kind does.
#ifndef NYTWAINUI_SETTINGS_OPTION_ROWS_H
#define NYTWAINUI_SETTINGS_OPTION_ROWS_H

#include "settings/option_controls.h"
#include "settings/option_edit.h"
#include "settings/option_info.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace nytwainui {

class OptionRow : public QObject
{
    Q_OBJECT

public:
    int option() const { return m_option; }
    // What the form lays out; the caller owns it.
    QWidget* field() const { return m_field; }
    // The widgets that carry the option, slider first in a pair.
    const std::vector<QWidget*>& controls() const { return m_controls; }

    // Ranges, items and value as the backend gives them now.
    virtual void show(const OptionInfo& info, const OptionValue& value) = 0;
    // A refused edit: the control goes back to the device's value, or keeps
    // what was entered where its kind does.
    virtual void putBack(const OptionValue& device) = 0;
    // An edit taken without reload: what the backend wrote back.
    virtual void showTaken(const OptionValue& taken, bool inexact) = 0;
    // The text shown, for the dialog's follow-ups on a choice.
    virtual QString shownText() const { return QString(); }
    // Whether the operator's pointer is over the control.
    virtual bool underPointer() const { return false; }

signals:
    void edited(const OptionValue& value);

protected:
    OptionRow(int option, QWidget* field, std::vector<QWidget*> controls);

private:
    int m_option;
    QWidget* m_field;
    std::vector<QWidget*> m_controls;
};

// NULL for the kinds without a row (none, group, backend button).
std::unique_ptr<OptionRow> makeOptionRow(OptionRowKind kind, int option, const OptionInfo& info);

} // namespace nytwainui

#endif

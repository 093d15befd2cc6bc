/*
 * Ties the embedded MyFileDialog to the subclass's format hooks. A chosen filter becomes a format
 * index through its position in output_formats::nameFilters(), and a name the operator finishes
 * typing gets the chosen format's extension.
 */
#include "chooser_dialog.h"

#include "myfiledialog.h"
#include "output_formats.h"

#include <QLineEdit>

void ChooserDialog::embedChooser(MyFileDialog* chooser)
{
    m_chooser = chooser;
    chooser->embedInto(this, output_formats::nameFilters());
}

void ChooserDialog::on_filterSelected(const QString& filter)
{
    const int index = output_formats::nameFilters().indexOf(filter);
    // A filter that is not in the table leaves the current format unchanged.
    if (index >= 0) {
        selectFormat(index);
    }
}

void ChooserDialog::on_currentChanged(const QString& path)
{
    m_chooser->followCurrent(path);
}

void ChooserDialog::on_editingFinished()
{
    // Only a QLineEdit sender is handled. An empty field is left as it is.
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (edit != nullptr && !edit->text().isEmpty()) {
        edit->setText(output_formats::withExtension(edit->text(),
                                                    output_formats::extensionOf(chosenFormat())));
    }
}

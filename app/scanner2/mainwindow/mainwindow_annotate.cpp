// The annotation command: the shown page goes into the editor, and an
// accepted annotation becomes the page.
#include "mainwindow.h"

#include "annotation_page.h"
#include "dialog_imageeditor.h"
#include "image_to_qimage.h"

void MainWindow::on_act_imageEdit_triggered()
{
    if (!shownPageIsEditable()) {
        return;
    }
    NyImage page = shownPage();
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    NyBase_GetImageDpi(page, &xDpi, &yDpi);
    const QImage shown = imageToQImage(page, OneBitImage::AsOneBit);
    if (shown.isNull()) {
        return;
    }

    Dialog_ImageEditor editor(this);
    editor.setImage(shown);
    if (editor.exec() != QDialog::Accepted) {
        return;
    }
    QImage edited = editor.exportImage();
    NyImage result = annotation_page::wrapEdited(edited);
    if (result == nullptr) {
        return;
    }
    // The result borrows the edited image's pixels.
    showChangedPage(result, xDpi, yDpi);
    NyBase_DestroyImage(result);
}

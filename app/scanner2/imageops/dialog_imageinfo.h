// The image-information window: the facts of the shown page's file and of
// the page itself, as two expanded groups of key and value rows.
#ifndef NY_DIALOG_IMAGEINFO_H
#define NY_DIALOG_IMAGEINFO_H

#include <QDialog>
#include <QStringList>

namespace Ui {
class Dialog_ImageInfo;
}

class Dialog_ImageInfo : public QDialog
{
    Q_OBJECT

public:
    Dialog_ImageInfo(const QStringList& fileKeys, const QStringList& fileValues,
                     const QStringList& imageKeys, const QStringList& imageValues, QWidget* parent);
    ~Dialog_ImageInfo() override;

    // values fitted to keys: cut to as many, or filled up with "None".
    static QStringList makeList(const QStringList& keys, QStringList values);

private:
    void addGroup(const QString& title, const QStringList& keys, const QStringList& values);

    Ui::Dialog_ImageInfo* ui;
    QStringList m_fileKeys;
    QStringList m_fileValues;
    QStringList m_imageKeys;
    QStringList m_imageValues;
};

#endif

// The paper preview of the scan-area dialog: the paper at preview scale
// with rulers, the scan area as a green rectangle with eight handles and a
// veil over the rest, dragged by an edge, a corner or as a whole. Values go
// in and out in the current unit (millimetre, inch or pixel at the scan
// resolution); inside, the rectangle is kept in preview pixels.
#ifndef NYTWAINUI_TOOLS_CUTDIALOG_H
#define NYTWAINUI_TOOLS_CUTDIALOG_H

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class cutDialog;
}

enum SIZETYPE
{
    MILLIM = 0,
    INCH = 1,
    PIXEL = 2
};

class cutDialog : public QWidget
{
    Q_OBJECT

public:
    explicit cutDialog(QWidget* parent = nullptr);
    ~cutDialog() override;

    void setDpiValue(double dpi);
    void setSizeType(const SIZETYPE& type);
    // width: the preview's width in pixels (landscape papers are widened).
    void setPaperSize(const QString& name, int width);
    // The paper in the current unit.
    QSizeF getPaperSize() const;

    // Edges from values in the current unit; positions below 0 become 0.
    void setCutRectStartX(double x);
    void setCutRectStartY(double y);
    void setCutRectWidth(double width);
    void setCutRectHeight(double height);
    QPointF getCutRectStartPos() const;
    QSizeF getCutRectSize() const;
    int getCutRectRight() const;
    int getCutRectBottom() const;

    QRectF getCutRectMM() const;
    void setCutRectMM(QRectF& rect);
    QRectF getCutRectPixel() const;
    void setCutRectPixel(QRectF& rect);

    // Emits the rectangle in the current unit.
    void refreshView();
    void initAllCorner();

signals:
    void cutRectX(double x);
    void cutRectY(double y);
    void cutRectWidth(double width);
    void cutRectHeight(double height);
    void lineEditEnable(bool enable);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Grab
    {
        None,
        Left,
        Right,
        Top,
        Bottom,
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight
    };

    double unitFactor(SIZETYPE type) const;
    // Preview pixels to a unit of factor and back.
    double acrossIn(double pixels, double factor) const;
    double downIn(double pixels, double factor) const;
    double acrossPixels(double value, double factor) const;
    double downPixels(double value, double factor) const;
    QRectF rectIn(double factor) const;
    void setRectFrom(const QRectF& rect, double factor);
    void refreshCutRect();
    void report(bool truncatePixels);
    void mousePosition(const QPointF& pos);
    void dragTo(const QPointF& pos);
    void drawScale(QPainter& painter);
    void drawCutRect(QPainter& painter);
    void drawTransparentColor(QPainter& painter);

    std::unique_ptr<Ui::cutDialog> ui;
    double m_cutLeft = 10;
    double m_cutTop = 10;
    double m_cutRight = 50;
    double m_cutBottom = 50;
    QPointF m_lastPos;
    QRectF m_cutRect;
    QRectF m_paperRect;
    QString m_paperName;
    double m_paperWidth = 185;
    double m_paperHeight = 260;
    int m_rulerStep = 8;
    SIZETYPE m_sizeType = MILLIM;
    double m_dpi = 1;
    double m_ratio = 260.0 / 185.0;
    double m_mmPerPixel;
    double m_unitFactor = 1;
    bool m_leftDown = false;
    bool m_nearLeft = false;
    bool m_nearRight = false;
    bool m_nearTop = false;
    bool m_nearBottom = false;
    bool m_outside = false;
    Grab m_grab = Grab::None;
};

#endif

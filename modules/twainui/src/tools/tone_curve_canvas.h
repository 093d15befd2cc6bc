// The drawing canvas of the tone-curve dialog: up to four key points per
// channel in a 256 x 256 value square, a polynomial fitted through them as
// the channel's 256-entry output table, and pointer and typed edits of the
// keys. Channels: 0 RGB, 1 grey, 2 red, 3 blue, 4 green. Entries 0 and 1 of
// a key list are the curve's left and right ends; added keys follow.
#ifndef NYTWAINUI_TOOLS_TONE_CURVE_CANVAS_H
#define NYTWAINUI_TOOLS_TONE_CURVE_CANVAS_H

#include <QColor>
#include <QList>
#include <QPoint>
#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class Widget;
}

class Widget : public QWidget
{
    Q_OBJECT

public:
    explicit Widget(QWidget* parent = nullptr);
    ~Widget() override;

    void updateCurLinePnt(const int& colorType);
    void initSelectColLine(const int& colorType);
    void initAllLstPnt();
    void initInterface();

    // Lists that cannot be fitted (fewer than two or more than four keys,
    // x out of order) are ignored.
    void setRgbKeyPoint(const QList<QPoint>& keys);
    void setGrayKeyPoint(const QList<QPoint>& keys);
    void setRedKeyPoint(const QList<QPoint>& keys);
    void setGreenKeyPoint(const QList<QPoint>& keys);
    void setBlueKeyPoint(const QList<QPoint>& keys);
    QList<QPoint> getRgbKeyPoint() const { return m_lstPnt_RGB; }
    QList<QPoint> getRedKeyPoint() const { return m_lstPnt_RED; }
    QList<QPoint> getGreenKeyPoint() const { return m_lstPnt_GREEN; }
    QList<QPoint> getBlueKeyPoint() const { return m_lstPnt_BLUE; }
    QList<QPoint> getGrayKeyPoint() const { return m_lstPnt_GRAY; }

    // Replace a channel's keys and refit it, without repainting.
    void setLstPnt_RGB(const QList<QPoint>& keys);
    void setLstPnt_RED(const QList<QPoint>& keys);
    void setLstPnt_GREEN(const QList<QPoint>& keys);
    void setLstPnt_BLUE(const QList<QPoint>& keys);
    void setLstPnt_GRAY(const QList<QPoint>& keys);
    QList<QPoint> getLstPnt_RGB() const { return m_lstPnt_RGB; }
    QList<QPoint> getLstPnt_GREEN() const { return m_lstPnt_GREEN; }
    QList<QPoint> getLstPnt_BLUE() const { return m_lstPnt_BLUE; }
    QList<QPoint> getLstPnt_GRAY() const { return m_lstPnt_GRAY; }

    QVector<int> getRgbALLPoint() const { return m_allPnt_RGB; }
    QVector<int> getRedALLPoint() const { return m_allPnt_RED; }
    QVector<int> getGreenALLPoint() const { return m_allPnt_GREEN; }
    QVector<int> getBlueALLPoint() const { return m_allPnt_BLUE; }
    QVector<int> getGrayALLPoint() const { return m_allPnt_GRAY; }

    void setHist_RGB(const QVector<int>& hist) { m_hist_RGB = hist; }
    void setHist_RED(const QVector<int>& hist) { m_hist_RED = hist; }
    void setHist_GREEN(const QVector<int>& hist) { m_hist_GREEN = hist; }
    void setHist_BLUE(const QVector<int>& hist) { m_hist_BLUE = hist; }
    void setHist_GRAY(const QVector<int>& hist) { m_hist_GRAY = hist; }
    QVector<int> getHist_RGB() const { return m_hist_RGB; }
    QVector<int> getHist_RED() const { return m_hist_RED; }
    QVector<int> getHist_GREEN() const { return m_hist_GREEN; }
    QVector<int> getHist_BLUE() const { return m_hist_BLUE; }
    QVector<int> getHist_GRAY() const { return m_hist_GRAY; }

    // The first len bytes (at most 256) of the last fit.
    void getCurLineLUT(unsigned char* lut, unsigned long len) const;
    QVector<unsigned char> getCurLinePntVec() const { return m_curLinePntVec; }
    void SetAllLinePnt(QVector<int>& values) { m_allLinePnt = values; }

    // Typed edits of the selected key.
    void setXCoorVal(const int& x);
    void setYCoorVal(const int& y);

    // Fits keys and stores the table of channel colorType (-1: none).
    void drawLineFromPoint(QList<QPoint>& keys, const int& colorType);

signals:
    void dragPointChecked(bool selected);
    void mouseCoordSig(QPoint pos);
    void lineChangeSig();
    void mouseLeaveSig();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint curvePoint(const QPointF& pos) const;
    QList<QPoint>* keyListOf(int colorType);
    QVector<int>* tableOf(int colorType);
    const QVector<int>& histogramOf(int colorType) const;
    void setKeyList(int colorType, const QList<QPoint>& keys, bool showIt);
    void commitCurrentKeys();
    void setBarGradients(const QString& endColor);
    void clearSelection();
    void leftPress(const QPoint& at);
    void rightPress(const QPoint& at);
    int limitDraggedX(int cx) const;
    bool acceptsTypedX(int x) const;

    void drawCoordinate(QPainter& painter);
    void drawBackColorBySlc(QPainter& painter);
    void drawCoorScale(QPainter& painter);
    void drawCurveByColor(QPainter& painter);
    void drawAllPoint(QPainter& painter);
    void drawBackgroudColor(QPainter& painter, const QVector<int>& hist);
    void drawLineByVector(QPainter& painter, const QVector<int>& table);

    std::unique_ptr<Ui::Widget> ui;
    QVector<int> m_hist_RGB, m_hist_RED, m_hist_BLUE, m_hist_GREEN, m_hist_GRAY;
    QVector<int> m_allPnt_RGB, m_allPnt_RED, m_allPnt_BLUE, m_allPnt_GREEN, m_allPnt_GRAY;
    QVector<int> m_allLinePnt;
    QVector<unsigned char> m_curLinePntVec;
    QList<QPoint> m_curLinePnt;
    QList<QPoint> m_curLineAllPnt;
    QList<QPoint> m_lstPnt_GREEN, m_lstPnt_RED, m_lstPnt_BLUE, m_lstPnt_RGB, m_lstPnt_GRAY;
    QColor m_histColor;
    unsigned char m_curLineLUT[256] = {};
    bool m_pointDragging = false;
    bool m_onCurve = false;
    bool m_pointGrabbed = false;
    int m_selectIndex = -1;
    int m_colorType = 0;
};

#endif

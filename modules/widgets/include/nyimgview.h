// The widget that shows one image: a private copy fitted to the window,
// zoomed in steps around a point, turned by quarter and half turns, panned
// by dragging and scrolled with owner-drawn bars, with an optional read-out
// of the pixel under the mouse.
#ifndef NY_NYIMGVIEW_H
#define NY_NYIMGVIEW_H

#include "NyBase.h"
#include "scroll_skin_setters.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class NyImgView : public QWidget, public ScrollSkinSetters
{
    Q_OBJECT

public:
    explicit NyImgView(QWidget* parent = nullptr);
    ~NyImgView() override;

    // Geometry shared with tests: fit of a w x h image into a window
    // rectangle (right and bottom exclusive), resize of a shown rectangle
    // around a point (null: around its centre), and placement inside a
    // window with bars of thickness scrollSize.
    static void GetMinShowImageRect(const NyRect* wnd, int width, int height, bool* valid,
                                    NyRectF* rect);
    static void ResizeShowImageRect(bool* valid, NyRectF* rect, float newWidth, float newHeight,
                                    const NyPoint* point);
    static void recalcShowRect(int wndWidth, int wndHeight, int scrollSize, bool hScroll,
                               bool vScroll, bool valid, NyRectF* rect);

    NyResult addImage(NyImage image);
    // As addImage, but the view takes `image` over (it is the view's
    // afterwards, also when refused): a page already in the view's type and
    // row order is shown without a copy.
    NyResult adoptImage(NyImage image);
    NyResult clearImage();
    // The view's own image, null when empty; it stays the view's.
    NyResult getImage(NyImage* image);
    // Takes each image the view lets go of (replaced, cleared, or the view
    // gone) instead of freeing it, so that its memory can serve again.
    void setImageReleaser(std::function<void(NyImage)> releaser);

    NyResult realSize();
    NyResult fitWndSize();
    NyResult fitWndWidth();
    NyResult zoomIn(const NyPoint* point);
    NyResult zoomOut(const NyPoint* point);
    NyResult rotateLeft();
    NyResult rotateRight();
    NyResult rotate180();

    NyResult enableScroll(bool enable);
    NyResult enableHighQuality(bool enable);
    NyResult showColorInfo(bool show);
    // The colour around and behind the image, a light grey unless set.
    void setBackgroundColor(const QColor& color);

    void Show();
    // Ends a pan and a drag without repainting.
    void reset();

signals:
    void escape();
    void doubleClicked();
    void mousePos(int x, int y);
    void scaleChanged(double scale);
    void drop(const QObject* source, const QStringList& fileNames);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool isBusy() const override;
    bool isEmpty() const override { return m_image == nullptr; }
    QSize imageSize() const;

    void createQImage();
    void dropImage();
    void replaceImage(NyImage image);
    void showNewImage(NyImage image);
    // Fits the whole image into the window, without bars.
    void applyFit();
    NyRectF fitRect() const;
    void emitScale();
    // Repaints after a zoom and tells the new scale.
    void showNewScale();
    // Decides the bars for the new size, then resizes and places the image.
    void zoomTo(float width, float height, const NyPoint* point);
    // One step of zoomIn (in) or zoomOut, towards 20 times the image or the
    // fitted size.
    NyResult zoomStep(bool in, const NyPoint* point);
    void decideScrollBars(float width, float height);
    void resizeAndPlace(float width, float height, const NyPoint* point);
    NyResult rotateQuarter(NyResult (*rotate)(NyImage, NyImage));

    ScrollBarsLayout scrollLayout() const;
    ScrollContent scrollContent() const;
    int barPartAt(const QPoint& pos) const;
    int getMouseStatus(const QPoint& pos) const;
    bool mapToPixel(const QPoint& pos, int* x, int* y) const;
    void updateMoveStatusAndCursor();
    void moveShowRect(float dx, float dy);
    void dragSlider(const QPoint& pos);
    void reportMousePos(const QMouseEvent* event);

    NyImage m_image = nullptr;
    std::unique_ptr<QImage> m_qImage;
    std::function<void(NyImage)> m_releaseImage;
    bool m_showImage = false;
    NyRectF m_showRect{0, 0, 0, 0};
    bool m_enableScroll = false;
    bool m_hScroll = false;
    bool m_vScroll = false;
    bool m_highQuality = true;

    bool m_mouseIn = false;
    int m_mouseStatus = ScrollPart_None;
    int m_pressStatus = ScrollPart_None;
    QPoint m_pressPos{-1, -1};
    int m_operate = 0;
    QPoint m_operatePos{-1, -1};
    bool m_dragging = false;
    bool m_showColorInfo = false;
    QColor m_background = QColor(0xFA, 0xFA, 0xFA);
};

#endif

// The annotation editor's canvas: the page as the bottom item, and the
// operator's rectangles, ellipses, lines, arrows, free-hand strokes, masks
// and texts drawn over it with the mouse. Every finished drawing is an item
// and a step of an undo history that also records clear steps.
#ifndef NY_GRAPHICSSCENE_H
#define NY_GRAPHICSSCENE_H

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGraphicsScene>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QTextEdit>
#include <QVector>

// The in-place text box of the text tool; it grows with its text.
class GraphicsTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit GraphicsTextEdit(QWidget* parent = nullptr);

    // The colour of text typed from now on.
    void setDefeaultColor(const QColor& color);

public slots:
    void on_textChanged();

private:
    QColor m_defaultColor;
};

class GraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    // The codes that setItemFlag takes.
    enum ItemFlag
    {
        Item_None = 0,
        Item_Mask = 1,
        Item_Rect = 2,
        Item_Ellipse = 3,
        Item_Line = 4,
        Item_Text = 5,
        Item_Arrow = 6,
        Item_Pen = 7
    };

    explicit GraphicsScene(QObject* parent = nullptr);
    ~GraphicsScene() override;

    // Finishes the drawing in progress, then selects the tool; an unknown
    // code selects none.
    void setItemFlag(int flag);
    void setColor(const QColor& color);
    // For text boxes opened from now on.
    void setTextSize(int size);
    // For drawings begun from now on.
    void setLineWidth(int width);

    bool isCanUndo() const;
    bool isCanRedo() const;
    void undo();
    void redo();
    // A step that hides every drawing; undoing it shows them again.
    void clear();
    // Commits the drawing in progress or the open text box.
    void flush();
    // Shows the page with the drawings that the history holds in effect.
    void updateShow();

    // A closed arrow from start with its tip at end.
    static QPainterPath createArrowPath(const QPointF& start, const QPointF& end);

signals:
    // A mouse action committed a drawing.
    void itemChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QGraphicsItem* beginDrawing(const QPointF& pos);
    void openTextBox(const QPointF& pos);
    void commitText();
    void commitItem(QGraphicsItem* item);
    void dropUndoneSteps();
    void assertActiveItemFitsTool() const;

    int m_itemFlag = Item_None;
    QGraphicsItem* m_activeItem = nullptr;
    QPointF m_startPos;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    GraphicsTextEdit* m_textEdit = nullptr;
    // Items of the drawings; null marks a clear step. The scene owns them
    // all, shown or not.
    QVector<QGraphicsItem*> m_history;
    int m_historyIndex = -1;
};

// point turned about centre by angle (radians), in single precision.
QPointF rotate(const QPointF& centre, const QPointF& point, float angle);
float lineLength(const QPointF& from, const QPointF& to);

#endif

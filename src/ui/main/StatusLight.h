#pragma once
// A light of the main window's status strip and its live indicator: a painted shape (oval, rounded
// rectangle or circle) with a fill, a border colour, a solid or dotted border and an optional caption.
#include <QColor>
#include <QString>
#include <QWidget>

class StatusLight : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int borderStyle READ borderStyleValue WRITE setBorderStyleValue)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    enum class Shape { Oval, RoundedRectangle, Circle };
    // The classic values of a shape's border style.
    enum BorderStyle { Solid = 1, Dotted = 3 };

    explicit StatusLight(Shape shape, QWidget* parent = nullptr);

    Shape shape() const { return mShape; }
    QColor fillColor() const { return mFill; }
    void setFillColor(const QColor& c);
    QColor borderColor() const { return mBorder; }
    void setBorderColor(const QColor& c);
    BorderStyle borderStyle() const { return mBorderStyle; }
    void setBorderStyle(BorderStyle s);
    QColor textColor() const { return mText; }
    void setTextColor(const QColor& c);
    QString caption() const { return mCaption; }
    void setCaption(const QString& s);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int borderStyleValue() const { return mBorderStyle; }
    void setBorderStyleValue(int s) { setBorderStyle(s == Dotted ? Dotted : Solid); }

    Shape mShape;
    QColor mFill = QColor(0xC0, 0xC0, 0xC0);
    QColor mBorder = QColor(0x80, 0x80, 0x80);
    BorderStyle mBorderStyle = Solid;
    QColor mText = Qt::black;
    QString mCaption;
};

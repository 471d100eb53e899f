#pragma once
// A control of a report section: label, field, shape, line, picture, rich text or sub-report, with its
// given name as objectName. Positions and sizes are in twips from the section's top-left corner; a line
// runs from (Left, Top) to (Left + Width, Top + Height).
#include "reports/engine/ReportPage.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <memory>

class ActiveReport;
class ReportSection;

class ReportControl : public QObject {
    Q_OBJECT
public:
    enum class Kind { Label, Field, Shape, Line, Image, RichText, SubReport };
    enum class ShapeStyle { Rectangle, Ellipse };

    ReportControl(Kind kind, const QString& name, ReportSection* section);
    ~ReportControl() override;

    Kind kind() const { return m_kind; }
    // "Label", "Field", "Shape", "Line", "Image", "RichEdit", "SubReport".
    QString TypeName() const;
    QString Name() const { return objectName(); }
    ReportSection* Section() const;

    qreal Left = 0;
    qreal Top = 0;
    qreal Width = 0;
    qreal Height = 0;
    // False: not printed.
    bool Visible = true;
    QString Tag;
    // Labels, fields and rich text (its default font).
    QFont Font;
    // Text colour of labels and fields, outline colour of shapes and lines (classic colour number).
    qint32 ForeColor = 0;
    // Background of labels and fields, filling of shapes; -1: transparent.
    qint32 BackColor = -1;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
    bool WordWrap = true;
    // Labels and fields: the box holds several lines (remarks, a protest reason): its text prints with its
    // line breaks. Every other box holds one line and prints its text by the one-line rule, as the window's
    // boxes show it (PrintedText).
    bool MultiLine = false;
    // Labels and fields: not empty when the text is a list of items joined by this text; a list that does
    // not fit its box is shortened item by item, so that every item keeps its start (TextFit.h).
    QString ListSeparator;
    // Labels and fields: matches the end of the text (of each list item) that is never shortened, such as
    // marks after a name; the name before it is shortened instead (TextFit.h).
    QRegularExpression KeptEnd;
    // Lines and shapes: the pen width in points (0: none).
    qreal LineWeight = 1.0;
    ShapeStyle Style = ShapeStyle::Rectangle;
    PagePrimitive::ImageMode SizeMode = PagePrimitive::ImageMode::Clip;
    // Fields: print the page number or the page count instead of the text.
    PagePrimitive::Summary SummaryType = PagePrimitive::Summary::None;

    // Label: its caption; other kinds throw VbError 438.
    QString Caption() const;
    void setCaption(const QString& caption);
    // Field: its text (at first the layout's sample text); other kinds throw VbError 438.
    QString Text() const;
    void setText(const QString& text);
    // Labels and fields: the text as printed. A box of one line prints its text on one line (OneLineText:
    // line breaks and tabs a blank, other control characters left out), a list item by item, so that a
    // separator with a line break still starts each item on a line of its own; a box of several lines keeps
    // its line breaks and leaves out other control characters (SeveralLinesText). The text set stays as it
    // is.
    QString PrintedText() const;
    // Rich text: its HTML; other kinds throw VbError 438.
    QString Html() const;
    void setHtml(const QString& html);
    // Image: the picture (at first the layout's; a null image is Nothing); other kinds throw VbError 438.
    QImage Picture() const;
    void setPicture(const QImage& picture);
    // Sub-report: the report printed in place of the control (none: nothing printed); other kinds throw.
    std::shared_ptr<ActiveReport> Report() const;
    void setReport(std::shared_ptr<ActiveReport> report);

    // The geometry as a rectangle (for lines: the box between the two ends).
    QRectF Rect() const { return QRectF(Left, Top, Width, Height); }

private:
    void require(Kind kind) const;

    Kind m_kind;
    QString m_text;
    QImage m_picture;
    std::shared_ptr<ActiveReport> m_report;
};

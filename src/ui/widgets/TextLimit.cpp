#include "ui/widgets/TextLimit.h"

#include "core/BoxText.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QValidator>
#include <algorithm>

namespace {

// Makes an edit one line (OneLineText), then cuts it when it makes the text too long, at the edges of whole
// characters as the scorer sees them (grapheme clusters); the box then shows the cleaned and cut text.
// Cleaning first, a paste keeps as much as the limit holds of what the box will show. A stored text longer
// than the limit is allowed as it stands: its length is the limit until an edit makes it shorter.
class WholeCharacterLimit : public QValidator {
public:
    WholeCharacterLimit(int maxUnits, QObject* parent) : QValidator(parent), m_max(maxUnits) {}

    // The next text (the stored one being shown) may be as long as it is.
    void allowWhole(qsizetype units) const { m_allowed = units; }

    State validate(QString& input, int& pos) const override {
        input = OneLineTextKeepingCursor(input, pos);
        const qsizetype excess = input.size() - qMax<qsizetype>(m_max, m_allowed);
        if (excess <= 0) {
            m_allowed = qMin(m_allowed, input.size());
            return Acceptable;
        }
        // The units just inserted end at the cursor: the excess is taken from them, from their end.
        qsizetype end = std::clamp<qsizetype>(pos, 0, input.size());
        qsizetype begin = qMax<qsizetype>(0, end - excess);
        if (end - begin < excess) {
            // The cursor is not behind the insertion: the text is cut at its end instead.
            end = input.size();
            begin = end - excess;
        }
        // Never inside a character as the scorer sees it (a surrogate pair, a letter with its accents, an
        // emoji joined of several), at either edge: the character goes whole.
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, input);
        characters.setPosition(begin);
        if (!characters.isAtBoundary())
            begin = qMax<qsizetype>(0, characters.toPreviousBoundary());
        characters.setPosition(end);
        if (!characters.isAtBoundary())
            end = characters.toNextBoundary();
        if (end < 0)
            end = input.size();
        input.remove(begin, end - begin);
        pos = int(begin);
        m_allowed = qMin(m_allowed, input.size());
        return Acceptable;
    }

private:
    int m_max;
    // The length of a longer stored text shown in the box, shrinking with the edits that shorten it.
    mutable qsizetype m_allowed = 0;
};

} // namespace

void SetTextLimit(QLineEdit* box, int maxUnits) {
    // Qt's own limit would cut first, and in units: the validator cuts instead, in whole characters.
    box->setMaxLength(32767);
    box->setValidator(new WholeCharacterLimit(maxUnits, box));
}

void ShowStoredText(QLineEdit* box, const QString& stored) {
    const QString text = OneLineText(stored);
    if (const auto* limit = dynamic_cast<const WholeCharacterLimit*>(box->validator()))
        limit->allowWhole(text.size());
    box->setText(text);
    // A text wider than the box shows its start, as it is read, not its end where setText leaves the cursor.
    box->setCursorPosition(0);
}

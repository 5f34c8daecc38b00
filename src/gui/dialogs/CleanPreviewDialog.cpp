/*
 * Shows a TextDiff side by side in two read-only DiffPane editors: the original with a join mark
 * inserted before each joined line break, and the cleaned text unchanged. Only the left pane holds
 * extra bytes, so offsets into the original go through toPane on the way in and fromPane on the
 * way out; both are binary searches over the ascending m_joins. markChanges paints line
 * backgrounds and character indicators from the diff's blocks and changes. follow keeps the two
 * panes scrolled to matching lines through the LineMap.
 */
#include "dialogs/CleanPreviewDialog.h"

#include "dialogs/DiffPane.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

using tersa::diff::Change;
using tersa::diff::JoinedBreak;
using tersa::diff::LineBlock;
using tersa::diff::TextDiff;

const QString CleanPreviewDialog::kJoinMark = QStringLiteral("\u00b6");

namespace {

// Built once, on first use. Each mark takes this many bytes in the left pane, two in UTF-8 for
// this mark.
const QByteArray& joinMarkBytes()
{
    static const QByteArray bytes = CleanPreviewDialog::kJoinMark.toUtf8();
    return bytes;
}

} // namespace

CleanPreviewDialog::CleanPreviewDialog(std::shared_ptr<const TextDiff> diff, QWidget* parent)
    : QDialog(parent)
    , m_diff(std::move(diff))
    , m_lines(*m_diff)
{
    setObjectName(QStringLiteral("cleanPreviewDialog"));
    setWindowTitle(tr("Preview of the Clean"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    for (const JoinedBreak& join : m_diff->joinedBreaks()) {
        m_joins.push_back(join.oldOffset);
        m_joinPoints.push_back(join.newOffset);
    }

    m_original = new DiffPane(QColor(0xff, 0xee, 0xee), this);
    m_original->setObjectName(QStringLiteral("originalPane"));
    m_cleaned = new DiffPane(QColor(0xea, 0xfa, 0xea), this);
    m_cleaned->setObjectName(QStringLiteral("cleanedPane"));
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(buildPane(m_original, tr("Original"), QStringLiteral("originalTitle")));
    splitter->addWidget(buildPane(m_cleaned, tr("Cleaned"), QStringLiteral("cleanedTitle")));

    auto* summaryLabel = new QLabel(summary(), this);
    summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    summaryLabel->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* keep = buttons->addButton(tr("&Keep"), QDialogButtonBox::AcceptRole);
    keep->setObjectName(QStringLiteral("keepButton"));
    keep->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(summaryLabel);
    layout->addWidget(buttons);

    m_original->setContent(originalWithMarks());
    m_cleaned->setContent(QByteArray::fromStdString(m_diff->after()));
    markChanges();
    // The widget reports a scroll by its own notification (keys, wheel, its scroll bar alike).
    connect(m_original, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & QsciScintillaBase::SC_UPDATE_V_SCROLL)
            follow(true);
    });
    connect(m_cleaned, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & QsciScintillaBase::SC_UPDATE_V_SCROLL)
            follow(false);
    });

    // Ninety per cent of the parent's window, at least 720 by 480; without a parent, 1200 by 800
    // gives 1080 by 720.
    const QSize screen = parent ? parent->window()->size() : QSize(1200, 800);
    resize(std::max(720, screen.width() * 9 / 10), std::max(480, screen.height() * 9 / 10));
    keep->setFocus();
}

CleanPreviewDialog::~CleanPreviewDialog() = default;

QWidget* CleanPreviewDialog::buildPane(DiffPane* pane, const QString& title, const QString& name)
{
    auto* box = new QWidget(this);
    auto* label = new QLabel(title, box);
    label->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(pane, 1);
    return box;
}

QByteArray CleanPreviewDialog::keptText() const
{
    return m_cleaned->content();
}

QByteArray CleanPreviewDialog::originalWithMarks() const
{
    const std::string& before = m_diff->before();
    QByteArray text;
    // Reserved to the exact final size: the original plus one mark per join.
    text.reserve(static_cast<qsizetype>(before.size() + m_joins.size() * joinMarkBytes().size()));
    std::size_t at = 0;
    // Each mark goes right before the break byte at join. m_joins must be ascending, or join - at
    // would turn negative.
    for (std::size_t join : m_joins) {
        text.append(before.data() + at, static_cast<qsizetype>(join - at));
        text.append(joinMarkBytes());
        at = join;
    }
    text.append(before.data() + at, static_cast<qsizetype>(before.size() - at));
    return text;
}

qsizetype CleanPreviewDialog::toPane(std::size_t offset) const
{
    // Counts only the marks strictly before offset, so a break byte maps to the start of its own
    // mark. With marks at 10 and 20 and a two-byte mark, offset 15 gives 17 and offset 10 gives
    // 10.
    const auto marksBefore = std::lower_bound(m_joins.begin(), m_joins.end(), offset) - m_joins.begin();
    return static_cast<qsizetype>(offset) + marksBefore * joinMarkBytes().size();
}

std::size_t CleanPreviewDialog::fromPane(qsizetype position) const
{
    // The marks that end at or before the position; mark k ends at m_joins[k] + (k + 1) mark lengths.
    const qsizetype markLength = joinMarkBytes().size();
    std::size_t low = 0;
    std::size_t high = m_joins.size();
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        // With marks at 10 and 20, position 12 (the first break) passes only mark 0, which ends at
        // 12, and gives 10. Position 25 passes both marks, which end at 12 and 24, and gives 21.
        if (static_cast<qsizetype>(m_joins[mid]) + static_cast<qsizetype>(mid + 1) * markLength <= position)
            low = mid + 1;
        else
            high = mid;
    }
    return static_cast<std::size_t>(position - static_cast<qsizetype>(low) * markLength);
}

void CleanPreviewDialog::markChanges()
{
    for (const LineBlock& block : m_diff->blocks()) {
        // Line ranges are end-exclusive offsets. The left pane's ranges are shifted past any
        // marks; the right pane's are used as they are.
        m_original->markLines(toPane(m_diff->oldLineOffset(block.oldFirst)),
                              toPane(m_diff->oldLineOffset(block.oldFirst + block.oldCount)));
        m_cleaned->markLines(static_cast<qsizetype>(m_diff->newLineOffset(block.newFirst)),
                             static_cast<qsizetype>(m_diff->newLineOffset(block.newFirst + block.newCount)));
    }
    for (const Change& change : m_diff->changes()) {
        const qsizetype start = toPane(change.oldOffset);
        m_original->mark(DiffPane::Removed, start, toPane(change.oldOffset + change.oldLength) - start);
        m_cleaned->mark(DiffPane::Inserted, static_cast<qsizetype>(change.newOffset),
                        static_cast<qsizetype>(change.newLength));
    }
    for (std::size_t join : m_joins)
        m_original->mark(DiffPane::JoinMark, toPane(join), joinMarkBytes().size());
    const auto cleanedLength = static_cast<qsizetype>(m_diff->after().size());
    // A join point can sit at the very end of the result, so it is moved onto the last byte; an
    // empty result gets no point mark at all.
    for (std::size_t point : m_joinPoints) {
        if (cleanedLength > 0)
            m_cleaned->mark(DiffPane::JoinPoint, std::min(static_cast<qsizetype>(point), cleanedLength - 1), 1);
    }
}

// Keeps the other pane at the lines that stand beside the top line of the one scrolled.
void CleanPreviewDialog::follow(bool fromOriginal)
{
    if (m_following)
        return;
    // Scrolling the other pane fires its own update notification, which would call follow back;
    // this flag, reset on return, stops that loop.
    const QScopedValueRollback guard(m_following, true);
    DiffPane* from = fromOriginal ? m_original : m_cleaned;
    DiffPane* to = fromOriginal ? m_cleaned : m_original;
    long wrappedPast = 0;
    // The document line at the top, plus how many of its wrapped rows are scrolled past; that
    // count is carried over so a long wrapped paragraph stays in step.
    const long top = from->topLine(&wrappedPast);
    const auto start = static_cast<qsizetype>(from->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, top));
    std::size_t offset = 0;
    // The left pane's position has its marks stripped before the old-to-new line lookup; in the
    // other direction, the original's line start is shifted past the marks.
    if (fromOriginal)
        offset = m_diff->newLineOffset(m_lines.toNew(m_diff->oldLineAt(fromPane(start))));
    else
        offset = static_cast<std::size_t>(toPane(m_diff->oldLineOffset(m_lines.toOld(m_diff->newLineAt(start)))));
    const long line = to->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(offset));
    to->scrollToLine(line, wrappedPast);
}

QString CleanPreviewDialog::summary() const
{
    if (m_diff->identical())
        return tr("The clean changes nothing.");
    const std::size_t changes = m_diff->changes().size();
    const std::size_t joins = m_joins.size();
    // Singular and plural are chosen separately for each count, giving for example "3 changes, 1
    // line break joined".
    const QString counts = (changes == 1 ? tr("1 change") : tr("%1 changes").arg(changes)) + QStringLiteral(", ")
        + (joins == 1 ? tr("1 line break joined") : tr("%1 line breaks joined").arg(joins));
    return tr("%1. Removed text is marked on the left, inserted text on the right; %2 marks a line break "
              "that was joined. Keep puts the cleaned text into the document.")
        .arg(counts, kJoinMark);
}

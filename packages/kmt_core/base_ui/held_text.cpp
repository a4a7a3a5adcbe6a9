/*
 * Ties a text field to a held value in both directions. A user's edit goes out through edited, and
 * the held value is written back once the handlers have returned; a change of held from elsewhere
 * is written at once. All writes pass through show, which skips equal texts and marks its own
 * writes so they are not taken for edits. Nothing is written until componentComplete.
 */
#include "kmt_core/base_ui/held_text.h"

#include <QMetaMethod>
#include <QVariant>

#include <algorithm>

namespace kmt {

HeldText::HeldText(QObject* parent) : QObject(parent) {}

void HeldText::setField(QObject* field) {
    if (m_field == field)
        return;
    if (m_field)
        disconnect(m_field, nullptr, this, nullptr);
    m_field = field;
    m_editsByTextChange = false;
    if (m_field) {
        const QMetaObject* meta = m_field->metaObject();
        // textEdited is preferred because it fires for user input alone, while textChanged also
        // fires for writes by the program.
        if (meta->indexOfSignal("textEdited()") >= 0)
            connect(m_field, SIGNAL(textEdited()), this, SLOT(onFieldEdited()));
        else if (meta->indexOfSignal("textChanged()") >= 0) {
            m_editsByTextChange = true;
            connect(m_field, SIGNAL(textChanged()), this, SLOT(onFieldTextChanged()));
        }
    }
    Q_EMIT fieldChanged();
    if (m_complete)
        sync();
}

void HeldText::setHeld(const QString& held) {
    if (m_held == held)
        return;
    m_held = held;
    Q_EMIT heldChanged();
    if (m_inEdit) {
        m_heldMovedInEdit = true;
        return;
    }
    if (m_complete)
        show(m_held, int(m_held.size()));
}

void HeldText::setFollowEdits(bool follow) {
    if (m_followEdits == follow)
        return;
    m_followEdits = follow;
    Q_EMIT followEditsChanged();
}

void HeldText::sync() {
    show(m_held, int(m_held.size()));
}

void HeldText::componentComplete() {
    // Set before setField, which syncs the new field only when this flag is up.
    m_complete = true;
    if (!m_field)
        setField(parent());
    else
        sync();
}

QString HeldText::shown() const {
    return m_field ? m_field->property("text").toString() : QString();
}

void HeldText::onFieldEdited() {
    if (!m_field)
        return;
    const QString typed = shown();
    const int caret = std::clamp(m_field->property("cursorPosition").toInt(), 0, int(typed.size()));
    // With "1,2934" and the caret after the 9, two characters follow it; if held becomes "12,934",
    // the caret goes to 6 - 2 = 4, again after the 9.
    const int fromEnd = int(typed.size()) - caret;
    m_inEdit = true;
    m_heldMovedInEdit = false;
    Q_EMIT edited(typed);
    m_inEdit = false;
    if (!m_followEdits && !m_heldMovedInEdit)
        return;
    show(m_held, std::max(0, int(m_held.size()) - fromEnd));
}

void HeldText::onFieldTextChanged() {
    if (!m_writing)
        onFieldEdited();
}

void HeldText::show(const QString& text, int cursor) {
    if (!m_field || shown() == text)
        return;
    m_writing = true;
    m_field->setProperty("text", text);
    // Follows the text, since the position may lie beyond the end of the old one.
    m_field->setProperty("cursorPosition", std::clamp(cursor, 0, int(text.size())));
    m_writing = false;
}

} // namespace kmt

#include "moc_held_text.cpp"

#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// Keeps a text field showing what its controller holds. Placed inside a TextField, TextInput or
// TextArea (or given one as `field`), it owns the field's text: the page binds `held` to the
// controller's value and hands the user's edits to the controller in `edited`:
//
//   TextField {
//       objectName: "payMoneyField"
//       HeldText {
//           held: root.ctrl.moneyText
//           onEdited: text => root.ctrl.setDebit(text)
//       }
//   }
//
// Right after `edited` returns, the field is written with `held` when it shows anything else: a
// capped, refused or rewritten value shows even when the controller's value did not change (a
// property that signals only on change never tells the field). Whenever `held` changes (a reset,
// a mode switch, a reload) the field shows it too. The field never assigns its own text, so
// nothing breaks the link. After an edit the caret keeps its distance from the end (typing at the
// end stays at the end, a digit typed inside a grouped amount stays after it); a text the
// controller puts in puts it at the end; an unchanged text leaves it where it was.
//
// With `followEdits` false the field may show more than the controller holds while an edit is on
// its way (a search field's text waits for its pause): the field is written only when `held`
// changes, or at `sync()`, which a controller's reset that left its value as it was calls.
class HeldText : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The field; by default the object this one is declared in.
    Q_PROPERTY(QObject* field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(QString held READ held WRITE setHeld NOTIFY heldChanged)
    Q_PROPERTY(bool followEdits READ followEdits WRITE setFollowEdits NOTIFY followEditsChanged)

public:
    explicit HeldText(QObject* parent = nullptr);

    QObject* field() const { return m_field; }
    void setField(QObject* field);
    const QString& held() const { return m_held; }
    void setHeld(const QString& held);
    bool followEdits() const { return m_followEdits; }
    void setFollowEdits(bool follow);

    // Shows `held` now, whatever the field shows, the caret at the end.
    Q_INVOKABLE void sync();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void fieldChanged();
    void heldChanged();
    void followEditsChanged();
    // The user changed the field's text; hand it to the controller here.
    void edited(const QString& text);

private Q_SLOTS:
    void onFieldEdited();
    void onFieldTextChanged();

private:
    QString shown() const;
    // Writes `text` with the caret at `cursor` when the field shows another text.
    void show(const QString& text, int cursor);

    QPointer<QObject> m_field;
    QString m_held;
    bool m_followEdits = true;
    bool m_complete = false;
    // Inside `edited`: the write waits until the handler returned.
    bool m_inEdit = false;
    bool m_heldMovedInEdit = false;
    // Our own write, which a field without a user-edit signal would take for an edit.
    bool m_writing = false;
    // A field without textEdited (TextArea, TextEdit): its text changes are the edits.
    bool m_editsByTextChange = false;
};

} // namespace kmt

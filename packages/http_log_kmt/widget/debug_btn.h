#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace kmt::httplog {

// The one floating "Show log" button: a draggable circle above every page of the window it was
// shown in, which stays through navigation until it is dismissed or replaced. Tapping it emits
// `tapped`; its owner opens the log list from there.
class DebugButton : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The log opener owns the floating button")
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
public:
    static constexpr qreal kStartX = 30;
    static constexpr qreal kStartY = 100;

    explicit DebugButton(QObject* parent = nullptr) : QObject(parent) {}
    ~DebugButton() override;

    bool isShown() const { return !m_button.isNull(); }
    // The button's item while one is shown.
    QQuickItem* button() const { return m_button; }

    // After the current frame: removes a button that is shown and puts a new one, at the starting
    // place, above everything in the window of `place`.
    Q_INVOKABLE void showDebugBtn(QQuickItem* place);
    // Removes the button when one is shown.
    Q_INVOKABLE void dismissDebugBtn();

Q_SIGNALS:
    void tapped();
    void shownChanged();

private:
    void insert(QQuickItem* place);

    QPointer<QQuickItem> m_button;
};

} // namespace kmt::httplog

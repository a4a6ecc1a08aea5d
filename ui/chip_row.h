// A row of choice chips: checkable buttons (object name "chip") of which the
// last one chosen stays checked. Choosing one, by a click or a reader's
// toggle action, leaves exactly that chip checked and then calls the
// handler (choosing it again calls it again).
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QPushButton;

class ChipRow final : public QWidget {
    Q_OBJECT
public:
    using Options = QList<QPair<QString, QString>>; // (label, value)
    ChipRow(const Options& options, const std::function<void(const QString&)>& handler,
            std::optional<int> default_index, const QString& lead_label = QString(),
            QWidget* parent = nullptr);
    const QList<QPushButton*>& chips() const { return m_chips; }

private:
    QList<QPushButton*> m_chips;
    QPushButton* m_current = nullptr; // the chip last chosen
};

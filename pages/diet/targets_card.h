// The Diet page's "Diet targets for your dog" card: a chip per weight
// group shows that group's protein, fibre, fat and carbohydrate targets.
#pragma once

#include <QFrame>

class QLabel;

class TargetsCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TargetsCard)
public:
    explicit TargetsCard(QWidget* parent = nullptr);

private:
    void show_profile(const QString& key);

    QLabel* m_guidance = nullptr;
};

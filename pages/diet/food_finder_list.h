// The food finder's list. Every keystroke in the search line redraws it, so
// the rows are painted rather than built from a widget each: a redraw then
// costs a model reset, and only the rows in view are ever painted.
#pragma once

#include "food/nutrition.h"

#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QString>

// What one finder row shows, worked out once per redraw.
struct FoodRow {
    QString name;                   // with "  · your food" for an own food
    bool own = false;               // set in italics
    QString type;                   // the type pill
    QString kcal;                   // "307 kcal/100g", empty without calories
    QList<nutrition::Badge> badges; // fat, protein, fibre, carbohydrate
    QString grams;                  // "277g/day · 138g per meal (÷2)", empty when not worked out
};

class FoodRowModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void set_rows(QList<FoodRow> rows);
    // One item that cannot be selected or clicked.
    void set_message(const QString& text);
    const QList<FoodRow>& rows() const { return m_rows; }
    const QString& message() const { return m_message; }

private:
    QList<FoodRow> m_rows;
    QString m_message;
};

class FoodFinderList final : public QListView {
    Q_OBJECT
public:
    explicit FoodFinderList(QWidget* parent = nullptr);
    FoodRowModel* rows_model() const { return m_model; }
    // As tall as the list may be, so that it shows as many foods as it can.
    QSize sizeHint() const override { return {QListView::sizeHint().width(), maximumHeight()}; }

private:
    FoodRowModel* m_model = nullptr;
};

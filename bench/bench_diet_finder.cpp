// How long one redraw of the food finder takes with the whole United Kingdom
// list and some own foods: it runs on every keystroke in the search line.
// Run: QT_QPA_PLATFORM=offscreen ./bench_diet_finder
#include "app/application.h"
#include "food/foods.h"
#include "pages/diet/finder_card.h"
#include "pages/diet/food_finder_list.h"
#include "pages/diet_page.h"
#include "store/storage.h"
#include "ui/dialogs.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

class BenchDietFinder final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        storage::set_app_dir_for_tests(m_dir.path());
        storage::Profile p;
        p.set(QStringLiteral("weight_ideal"), QStringLiteral("20"));
        storage::save_profile(p);
        // Ten own foods; while the built-in list is short, more stand in for
        // it so the list always has at least 175 rows besides them.
        const int fillers = static_cast<int>(std::max<qsizetype>(0, 175 - foods::FOODS().size()));
        for (int i = 0; i < fillers + 10; ++i)
            storage::save_user_food(QStringLiteral("Own food %1 with a longer name").arg(i),
                                    i % 2 ? QStringLiteral("Dry") : QStringLiteral("Wet"),
                                    1.0 + i / 100.0, 4.0 + i % 7, i % 2 ? 8.0 : 78.0, 20.0 + i % 11,
                                    i % 3 ? std::optional<double>(2.5) : std::nullopt);
        m_page = new DietPage;
        m_page->resize(1000, 900);
        m_page->show();
        for (auto* card : m_page->findChildren<widgets::CollapsibleCard*>())
            card->setOpen(true);
        QApplication::processEvents();
        m_finder = m_page->findChild<FinderCard*>();
        m_list = m_page->findChild<FoodFinderList*>();
        qInfo("rows: %lld", static_cast<long long>(m_list->rows_model()->rows().size()));
    }
    void cleanupTestCase() {
        delete m_page;
        storage::set_app_dir_for_tests(QString());
    }

    // The redraw itself: filter, sort, work out every row, reset the model.
    void render_whole_list() {
        QBENCHMARK {
            m_finder->redraw();
        }
    }

    // A keystroke as the owner sees it: the redraw, the list laid out again
    // and the rows in view painted.
    void keystroke_until_painted() {
        auto* search = m_page->findChild<QLineEdit*>(QStringLiteral("foodSearch"));
        bool flip = false;
        QBENCHMARK {
            search->setText(flip ? QString() : QStringLiteral(" "));
            flip = !flip;
            m_list->doItemsLayout();
            m_list->viewport()->repaint();
        }
    }

    // For comparison only: the same rows built as one widget each in a list
    // widget, as a plain build would do on every keystroke.
    void widget_per_row_for_comparison() {
        QListWidget list;
        list.resize(860, 420);
        list.show();
        const QList<FoodRow> rows = m_list->rows_model()->rows();
        QBENCHMARK {
            list.clear();
            for (const FoodRow& r : rows) {
                auto* w = new QWidget;
                auto* v = new QVBoxLayout(w);
                auto* name = new QLabel(r.name);
                name->setStyleSheet(
                    QStringLiteral("font-weight:600; font-size:14px; color:#16293b;"));
                v->addWidget(name);
                auto* line = new QHBoxLayout;
                line->setSpacing(6);
                auto* pill = new QLabel(r.type);
                pill->setStyleSheet(
                    QStringLiteral("background:#eef4fb; color:#1f5fa6; border-radius:8px; "
                                   "padding:2px 8px; font-size:12px; font-weight:600;"));
                line->addWidget(pill);
                if (!r.kcal.isEmpty()) {
                    auto* k = new QLabel(r.kcal);
                    k->setStyleSheet(QStringLiteral("color:#465d72; font-size:12px;"));
                    line->addWidget(k);
                }
                for (const nutrition::Badge& b : r.badges) {
                    auto* l = new QLabel(b.text);
                    l->setStyleSheet(b.style());
                    line->addWidget(l);
                }
                line->addStretch(1);
                v->addLayout(line);
                if (!r.grams.isEmpty()) {
                    auto* g = new QLabel(r.grams);
                    g->setStyleSheet(QStringLiteral("color:#465d72; font-size:12px;"));
                    v->addWidget(g);
                }
                auto* item = new QListWidgetItem(&list);
                item->setSizeHint(w->sizeHint());
                list.setItemWidget(item, w);
            }
            QApplication::processEvents();
        }
    }

private:
    QTemporaryDir m_dir;
    DietPage* m_page = nullptr;
    FinderCard* m_finder = nullptr;
    FoodFinderList* m_list = nullptr;
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setup_application(app);
    dialogs::set_test_mode(true);
    BenchDietFinder bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_diet_finder.moc"

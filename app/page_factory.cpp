#include "app/page_factory.h"

#include "pages/diet_page.h"
#include "pages/faqs_page.h"
#include "pages/home_page.h"
#include "pages/insulin_page.h"
#include "pages/learn_page.h"
#include "pages/monitoring_page.h"
#include "pages/profile_page.h"
#include "pages/reports_page.h"
#include "pages/sources_page.h"
#include "pages/support_page.h"
#include "pages/weight_page.h"

// One entry per section.
PageFactory PageFactory::standard() {
    PageFactory f;

    f.home = [](QWidget* parent) { return new HomePage(parent); };

    f.profile = [](QWidget* parent) { return new ProfilePage(parent); };

    f.weight = [](QWidget* parent) { return new WeightPage(parent); };

    f.monitoring = [](QWidget* parent) { return new MonitoringPage(parent); };

    f.insulin = [](QWidget* parent) { return new InsulinDosesPage(parent); };

    f.diet = [](QWidget* parent) { return new DietPage(parent); };

    f.learn = [](QWidget* parent) { return new LearnPage(parent); };

    f.support = [](QWidget* parent) { return new SupportPage(parent); };

    f.faqs = [](QWidget* parent) { return new FaqsPage(parent); };

    f.reports = [](QWidget* parent) { return new ReportsPage(parent); };

    f.sources = [](QWidget* parent) { return new SourcesPage(parent); };

    return f;
}

QList<SectionSpec> section_table(const PageFactory& m) {
    return {
        {QStringLiteral("Home"), {{QString(), m.home}}},
        {QStringLiteral("My dog"),
         {{QStringLiteral("Profile"), m.profile},
          {QStringLiteral("Weight && body condition"), m.weight}}},
        {QStringLiteral("Monitoring"), {{QString(), m.monitoring}}},
        {QStringLiteral("Insulin & doses"), {{QString(), m.insulin}}},
        {QStringLiteral("Diet & weight"), {{QString(), m.diet}}},
        {QStringLiteral("Learn"), {{QString(), m.learn}}},
        {QStringLiteral("Support"), {{QString(), m.support}}},
        {QStringLiteral("FAQs"), {{QString(), m.faqs}}},
        {QStringLiteral("Reports"), {{QString(), m.reports}}},
        {QStringLiteral("Sources"), {{QString(), m.sources}}},
    };
}

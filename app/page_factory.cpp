#include "app/page_factory.h"

#include "app/dog_app.h"
#include "app/placeholder_page.h"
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

// One entry per section; a section still on the placeholder shows "Coming
// soon". The blank lines keep each section's lines apart, so that work on
// one section never clashes with another's.
PageFactory PageFactory::standard() {
    [[maybe_unused]] auto placeholder = [](int section) {
        return [section](QWidget* parent) -> Page* {
            return new PlaceholderPage(SECTIONS.at(section).title, SECTIONS.at(section).description,
                                       parent);
        };
    };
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

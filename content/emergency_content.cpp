/*
 * Holds the fixed wording for a hypo and for ketones as constants. The header's extern
 * declarations give these const objects external linkage, so the include must stay. They are built
 * at program start, so another file's static initialiser must not read them.
 */
#include "content/emergency_content.h"

namespace emergency {

// The list order is the order of action, and later steps lean on earlier ones. The honey rate
// matches who_to_phone::honey_line, so change both together.
const QStringList HYPO_STEPS = {
    QStringLiteral("Rub honey or glucose syrup onto the gums now \u2014 about a teaspoon for every "
                   "5 kg (10 lb) of body weight. Never pour liquid into the mouth (it can be "
                   "breathed into the lungs), and mind your fingers: a dog that is fitting or "
                   "confused can bite without meaning to."),
    QStringLiteral(
        "Once your dog can swallow, give a little food \u2014 a slice of bread or a plain "
        "biscuit."),
    QStringLiteral(
        "Re-test every 15 minutes until above 5 mmol/L (90 mg/dL) \u2014 re-apply honey to "
        "the gums if needed."),
    QStringLiteral("Then re-test every 30 minutes until at least 8 mmol/L (about 145 mg/dL)."),
    QStringLiteral("Phone your vet straight away for advice \u2014 your dog may need to be seen. "
                   "Don't give the next insulin dose until your vet has said so."),
    QStringLiteral("If your dog is still collapsed or fitting after a few minutes, or you can't "
                   "reach your vet, go to the nearest emergency vet now \u2014 keep rubbing "
                   "honey on the gums on the way."),
};

const QString HYPO_SIGNS = QStringLiteral(
    "Signs: wobbliness, shivering or twitching, weakness, restlessness, sudden hunger, confusion, "
    "collapse, seizures. Some dogs show little until very low \u2014 when in doubt, treat.");

// Starts in lower case with no lead-in, unlike the signs above, so whatever prints it must supply
// the opening words.
const QString DKA_SIGNS = QStringLiteral(
    "vomiting, not eating, a pear-drop / nail-varnish smell on the breath, fast or laboured "
    "breathing, lethargy, and ketones over 'trace' on a urine strip.");

} // namespace emergency

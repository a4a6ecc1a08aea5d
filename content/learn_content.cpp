#include "content/learn_content.h"

#include "content/source_links.h"

// The articles explain and point to the vet. They name no device, food
// brand or dose change as advice, and their figures match the rest of the
// program (target range 5.6–13.9 mmol/L, the Emergency card's steps).

namespace learn_content {

namespace {
using namespace source_links;

const QString METERS = QStringLiteral(R"(
<h3>First, a surprising fact: a dog's blood isn't like ours</h3>
<p>Glucose is carried in two places in the blood: in the liquid part (the plasma) and inside the red cells. In people the two hold similar amounts, but in dogs much more of the glucose sits in the plasma. A meter reads a drop of whole blood and has to work out what the plasma value would be, so a meter set up for human blood gets a dog's number wrong. That is why the type of meter matters more than most owners expect.</p>
<h3>Human meters</h3>
<p>Meters made for people are cheap and easy to find, and some vets are happy for owners to use them. Studies in dogs show that they usually read <i>lower</i> than the true value, sometimes by a lot, and the gap can be largest at the low end, where accuracy matters most. If your vet suggests a human meter, ask how they would like you to allow for that.</p>
<h3>Dog (and cat) meters</h3>
<p>Veterinary meters are calibrated for animal blood and usually have separate canine and feline settings (or codes). They generally agree better with laboratory results in dogs. The setting really matters: a meter left on the cat setting can give a dog's reading that is noticeably off, so check it each time you open a new pack of strips.</p>
<h3>Flash sensors (the FreeStyle Libre, FurCarer and similar)</h3>
<p>A flash or continuous sensor is a small disc stuck to the skin with a fine filament underneath. It measures glucose in the fluid between the cells rather than in blood, every few minutes, for up to about two weeks. A 2016 study found the Libre accurate enough to be useful in diabetic dogs, and sensors make a full-day curve far easier and less stressful. They lag a little behind blood when glucose is changing fast and can read less reliably at very low values, so a very low or surprising sensor reading should be checked with a blood test.</p>
<h3>The safe rules, whatever you use</h3>
<ul>
<li>Use the method your vet has agreed, and tell them which meter or sensor it is.</li>
<li>Stick to one device: numbers from different meters are not directly comparable.</li>
<li>Check the canine setting and the strip code, and keep strips in date.</li>
<li>If the reading doesn't match how your dog looks, trust your dog: treat signs of a hypo straight away with the <b>Emergency</b> card, then re-test.</li>
<li>Don't change the dose yourself because of one reading — the only exception is a pre-injection check your vet has set up. Record it in <b>Monitoring</b> and share the pattern with your vet.</li>
</ul>
<p><i>This app records and explains your readings; it never recommends a device or a change of dose. Those are conversations for your vet.</i></p>
)");

const QString NUMBERS = QStringLiteral(R"(
<h3>The target range</h3>
<p>A diabetic dog is not aiming for the numbers of a healthy dog. The goal is a dog that feels well, drinks and wees normally, holds its weight and never has a hypo. For most dogs that means keeping blood glucose roughly between <b>5.6 and 13.9 mmol/L</b> (about 100–250 mg/dL) for most of the day, the range given by the AAHA guidelines and the default in <b>Monitoring → Target range</b>. Your vet may choose slightly different targets for your dog, and some dogs are deliberately kept a little higher to stay safe.</p>
<h3>The nadir — the most important number</h3>
<p>The nadir is the lowest reading between two injections, usually several hours after the dose. It tells your vet whether the dose is safe. A nadir below about <b>4.4 mmol/L</b> suggests the dose is likely too high, even if your dog seems perfectly well, and is worth a call to your vet. Below <b>3.3 mmol/L</b> is a hypo: treat it straight away. On <b>Monitoring → Glucose curve</b> the lowest reading of the day is marked with a larger dot and stated in words.</p>
<h3>Highs and lows — what they mean</h3>
<p>A reading above the range now and then is common and not dangerous on its own: stress, a recent meal or a missed injection can all cause it. A dog that is high for most of the day will drink and wee more, stay hungry and may lose weight, and that pattern is worth showing your vet. A high reading with vomiting, not eating or lethargy is different and needs a phone call the same day, because it can be the start of ketoacidosis.</p>
<p>A low reading matters more than a high one, because a hypo can become an emergency within minutes. If your dog is wobbly, trembling, confused or collapses, use the <b>Emergency</b> card: honey or glucose syrup rubbed on the gums, about a teaspoon for every 5 kg (10 lb) of body weight, never poured into the mouth, and mind your fingers, because a dog that is fitting or confused can bite without meaning to. Then food once your dog can swallow, re-testing every 15 minutes, and a call to your vet. If your dog is still collapsed or fitting after a few minutes, or you can't reach your vet, go to the nearest emergency vet now — and don't give the next dose until your vet has said so.</p>
<h3>The big picture</h3>
<p>One number is a snapshot; the pattern is the story. Your vet judges control from the curve, the nadir, and how your dog is doing day to day: thirst, weeing, appetite, weight and energy. That is why the daily record on <b>Home</b> matters as much as any reading. Bring the pattern to your vet, and let them decide whether anything should change.</p>
)");

const QString UNTRUSTED = QStringLiteral(R"(
<p>A glucose reading is only as good as the moment it was taken. Some days the number says more about what is happening around your dog than about the insulin.</p>
<h3>Stress, fear and excitement</h3>
<p>When a dog is frightened or excited the body releases hormones such as adrenaline, cortisol and glucagon, all of which push glucose up. Research in dogs has shown that these hormones together raise glucose far more than any one alone. A trip to the vet, visitors, fireworks or a struggle to get a blood drop can all add several mmol/L. This is one reason why curves taken at home often look better than curves at the practice.</p>
<h3>Heat</h3>
<p>Hot weather affects diabetic dogs in both directions: some drop lower than usual, others run higher, and all dehydrate faster. A dog lying in the sun or walked on a hot afternoon may give readings that don't match its usual pattern. Keep walks to the cool of the day and keep fresh water down.</p>
<h3>Illness, pain and some medicines</h3>
<p>An infection, a sore tooth, pancreatitis or any pain can make the body resist insulin, so glucose rises even on a dose that usually works. Steroids and some other medicines do the same. If readings climb for no obvious reason, or come with your dog seeming unwell, it is a reason to see your vet rather than to expect the dose to fix it.</p>
<h3>Just eaten or just exercised</h3>
<p>Glucose rises after a meal and falls during and after exercise. A reading taken straight after breakfast or a long walk is not comparable with one taken at the usual time. When you record a reading in <b>Monitoring</b>, a short note of what had just happened makes it far more useful to your vet.</p>
<h3>What to do on an 'off' day</h3>
<ul>
<li>Look at your dog first. If there are any hypo signs, use the <b>Emergency</b> card straight away, whatever the meter says.</li>
<li>If the number seems odd, wash and dry the spot, use a fresh strip and test again.</li>
<li>Write down what was different: stress, heat, food, exercise, illness.</li>
<li>Don't change the dose because of one strange day. Keep the routine and tell your vet if it keeps happening.</li>
</ul>
)");

const QString HOME_MONITORING = QStringLiteral(R"(
<h3>There's no single 'right' way</h3>
<p>Vets monitor diabetic dogs in different ways, and the AAHA guidelines describe home testing as ideal but not essential. What suits your dog depends on your dog's temperament, your vet's approach and what you feel able to do. The common options are:</p>
<ul>
<li><b>Watching the signs</b>: thirst, weeing, appetite, weight and energy, every day.</li>
<li><b>Spot checks</b>: a single blood reading when something seems off, or at set times your vet asks for.</li>
<li><b>Glucose curves</b>: a reading every couple of hours across a day, at home or at the practice.</li>
<li><b>Sensors</b>: a flash or continuous sensor that records glucose for up to two weeks.</li>
<li><b>Blood tests at the vet</b>, such as fructosamine, which gives a picture of the last couple of weeks.</li>
</ul>
<h3>The daily bit: observation</h3>
<p>The most useful monitoring is the simplest. A dog whose diabetes is well controlled drinks and wees normally, eats well, keeps a steady weight and is bright. The daily record on <b>Home</b> takes a few seconds: eating, drinking, weeing and energy, each normal, a bit off or worse, with a note. Over weeks it builds the dated history your vet will ask about, and it often shows a change before any number does.</p>
<h3>A spot check</h3>
<p>A spot check is one reading on its own. It is most useful to answer a question: is my dog low right now? Is this morning's reading before the injection where it usually is? Record it on the Spot check tab of <b>Monitoring</b> with when it was taken, such as before the injection or during a suspected hypo. A single reading can't tell you whether the dose is right; that needs the pattern.</p>
<h3>A glucose curve</h3>
<p>A curve is a day of readings, usually every two hours from the morning injection to the evening one, about seven readings across twelve hours on twice-daily insulin. Keep the day as normal as you can: the usual food, the usual times, the usual walks. On <b>Monitoring → Glucose curve</b> the chart builds as you add readings, walks show as shaded bands and the nadir is marked. You can copy the readings to send to your vet or add the curve to a report. Your vet reads the curve and decides whether anything should change.</p>
)");

const QString ONCE_TWICE = QStringLiteral(R"(
<h3>It depends on the insulin, not the dog</h3>
<p>How often your dog is injected is set by the type of insulin your vet has chosen. Intermediate-acting insulins such as Caninsulin and Vetsulin last roughly twelve hours in most dogs, so they are given twice a day, with meals. ProZinc lasts longer and is licensed for once-daily use in dogs with a meal, though some dogs still need it twice a day. Newer long-acting insulins such as Toujeo (glargine 300) and Tresiba (degludec) are designed to give a steady background level across the whole day.</p>
<h3>Why it matters for watching your dog</h3>
<p>The timing of the lowest point, the nadir, follows the insulin. On twice-daily insulin it usually comes within the twelve hours after each injection, so a daytime curve of about seven readings catches it. On a once-daily insulin the low point can come much later, even overnight, which a daytime curve can miss. That is one reason vets often use a sensor with once-daily insulins. When you set the insulin type in <b>My dog → Insulin</b>, the app shows one or two injection times to match.</p>
<h3>Toujeo and Tresiba: injection and feeding are independent</h3>
<p>With the meal-tied insulins, food and insulin work as a pair, so a meal that is only partly eaten changes what is sensible for that injection. The basal insulins are different: they are meant to act evenly whatever the meals, and the injection is not tied to a particular meal. A study of glargine 300 in 95 dogs found that most could be managed on it once a day, while some needed it twice a day, and that doses varied widely between dogs.</p>
<p>For that reason, when a basal insulin is chosen in <b>My dog → Insulin</b>, the Insulin &amp; doses page hides its part-meal helper and its pre-injection reading guide: they only apply to meal-tied insulin. Ask your vet how to handle a missed meal, an upset stomach or a low reading with your dog's insulin. The <b>Insulin &amp; doses FAQs</b> cover the common questions.</p>
)");

const QString EXERCISE = QStringLiteral(R"(
<h3>Exercise — the big lever</h3>
<p>Exercise helps muscles take up glucose, even with little insulin around, so activity lowers blood glucose. A 2025 study of diabetic dogs wearing sensors found glucose was clearly lower for about two hours after a brisk half-hour walk or jog. Regular, similar exercise every day is good for weight, fitness and steady glucose. It is the sudden change, a long hike after a week on the sofa, that causes trouble.</p>
<h3>When the risk is highest</h3>
<p>A hypo is most likely when extra exercise falls near the time insulin is working hardest, a few hours after the injection on the meal-tied insulins, or when a dog has eaten less than usual. Long runs, swimming, an exciting day out or a new dog to play with can all use far more energy than a normal walk.</p>
<p>If you know a much busier day is coming, talk to your vet beforehand if you can. Some vets suggest a small snack before a long outing, or a different plan for that day, but that is their call for your dog, not a change to make on your own. A glucose check before and during a long walk shows you how your dog responds.</p>
<h3>What helps</h3>
<ul>
<li>Keep walks at similar times and of similar length each day.</li>
<li>Plan longer outings for when you know how your dog responds, and ask your vet how to prepare for them.</li>
<li>Carry honey or glucose syrup and a small snack on every long walk.</li>
<li>Watch for wobbliness, trembling, slowing down or confusion, and use the <b>Emergency</b> card at once if you see them.</li>
<li>Add walks to a curve day on <b>Monitoring → Glucose curve</b>: they show as shaded bands, so you and your vet can see their effect.</li>
</ul>
<h3>Heat, stress and illness</h3>
<p>Other things move glucose too. Hot weather can push a diabetic dog lower or higher and dehydrates it faster, so walk in the cool of the day. Stress and excitement release hormones that raise glucose. Illness and pain often raise it as well, sometimes sharply. When glucose behaves unusually, think about what else has changed before thinking about the dose, and talk any change through with your vet.</p>
)");

const QString URINE = QStringLiteral(R"(
<h3>What urine glucose actually shows</h3>
<p>The kidneys hold on to glucose until the blood level passes a threshold, in dogs roughly 10 to 12 mmol/L. Above that, glucose spills into the urine. So a urine strip showing glucose tells you that the blood was above the threshold at some point since the bladder last emptied; it doesn't tell you how high, or what the level is now. A negative strip doesn't mean the level is safe either: it can't tell a good reading from a hypo.</p>
<p>Urine also lags behind the blood. It collects in the bladder over hours, so a strip reflects the time since your dog last emptied it, not this minute; the first urine of the morning mostly reflects the night.</p>
<p>That is why urine glucose should never be used to decide a dose. Giving more insulin because a strip is positive has led to serious hypos.</p>
<h3>So what is urine testing good for?</h3>
<ul>
<li><b>Ketones</b>: the most important use, below.</li>
<li><b>A rough picture over time</b>: a strip that is usually negative or trace and suddenly stays strongly positive is worth mentioning to your vet.</li>
<li><b>Infections</b>: diabetic dogs get urine infections more easily; cloudy or smelly urine, or straining, is a reason to see your vet.</li>
<li><b>When blood testing isn't possible</b>: some vets use urine checks alongside how your dog is doing.</li>
</ul>
<h3>Ketones — the warning sign that matters</h3>
<p>When the body can't use glucose, it burns fat instead and makes ketones. A small amount is a warning; a build-up makes the blood acidic, a dangerous state called diabetic ketoacidosis (DKA). Ketones tend to appear when a dog is unwell, isn't eating, or hasn't had enough insulin.</p>
<p>Test for ketones if your dog goes off food, vomits, seems lethargic, breathes fast or has a pear-drop smell on the breath. Ketones over 'trace' on a urine strip mean phone your vet straight away (the same day). The <b>Emergency</b> card lists these warning signs under high blood sugar and ketones. Keep a pot of strips in date at home; they are cheap, and one test can save a life.</p>
)");

const QString DIET_CONSISTENCY = QStringLiteral(R"(
<h3>Why consistency matters so much</h3>
<p>Insulin and food work as a pair. The dose your vet sets is matched to a particular amount of a particular food at particular times. If the food, the amount or the timing changes, the same dose can suddenly be too much (a hypo) or too little (high glucose). The golden rule is simple: the same suitable food, weighed to the gram, at the same times every day.</p>
<h3>When to feed</h3>
<p>For the meal-tied insulins given twice a day, the usual pattern is two equal meals at the injection times, about twelve hours apart, with nothing in between. Many vets ask you to feed first and inject once the meal is eaten. For once-daily basal insulins not tied to meals, such as Toujeo or Tresiba, your vet will explain the feeding pattern that suits your dog.</p>
<h3>What makes a food suitable</h3>
<p>Many vets look for a food that is moderate to high in fibre, controlled in fat and lower in quickly digested carbohydrate, with good protein to protect muscle. Fat matters because diabetic dogs are prone to pancreatitis; many vets work to about 14% fat or less on a dry-matter basis, and 10% or less after pancreatitis. Prescription diabetic foods are one option; your vet will help you choose, and the food your dog reliably eats is often the right one.</p>
<h3>What 'dry-matter basis' means</h3>
<p>Labels give nutrients as fed, water included. A wet food that is 78% water and 5% fat is really about 23% fat once the water is taken out, while a dry food at 8% water and 10% fat is about 11%. Comparing foods on a dry-matter basis removes the water so the figures are fair. <b>Diet &amp; weight</b> does this for every food it shows, and its fat and carb checker works it out from any label.</p>
<h3>Weight</h3>
<p>Calories are worked out from your dog's <i>ideal</i> weight, not its current weight, so an overweight dog loses gently and a thin dog is fed for the weight it should regain. <b>Diet &amp; weight</b> uses a standard energy formula with an activity factor, then turns the calories into grams per meal. Treat the figure as a starting point: weigh your dog every week or two, and let your vet adjust food and insulin together.</p>
)");

const QString LABELS = QStringLiteral(R"(
<h3>Why protein matters more than you'd think</h3>
<p>Diabetes makes the body break down muscle when glucose can't be used properly, so many diabetic dogs lose muscle even while eating well. Good-quality protein helps protect that muscle, and it barely raises blood glucose. That is why the diet targets in <b>Diet &amp; weight</b> ask for a good protein level on a dry-matter basis, a little higher for a dog that is underweight. Protein also helps a dog feel satisfied, which matters when calories are being controlled.</p>
<h3>What fibre does</h3>
<p>Fibre slows the passage of food through the gut, so sugars reach the blood more gradually and the rise after a meal is gentler and easier for the insulin to match. It also helps an overweight dog feel full on fewer calories. There are two broad kinds: soluble fibre, which forms a gel in the gut and slows the release of sugars, and insoluble fibre, which adds bulk. Many foods for diabetic dogs use a mix of both. The effect depends on the dog: too much fibre can fill a thin dog before it has eaten enough, or cause wind and loose stools. Any change in fibre should be gradual and agreed with your vet.</p>
<h3>The part almost nobody tells you</h3>
<p>The numbers on a pet-food label, the "guaranteed analysis", are not exact amounts. Protein and fat are given as <i>minimums</i>, fibre and moisture as <i>maximums</i>, so the real food can contain more fat than the label suggests. Carbohydrate isn't listed at all: it is whatever is left once protein, fat, fibre, moisture and minerals are taken away, which is why <b>Diet &amp; weight</b> shows it as an estimate.</p>
<p>And the figures are "as fed", including water, which makes wet foods look far leaner than they are. Comparing foods on a dry-matter basis puts them on an equal footing. If a figure matters for your dog, for example fat after pancreatitis, the manufacturer can usually give you the typical analysis and the calories per 100 g, which are more useful than the label. Your vet or a veterinary nutritionist can help you read them.</p>
)");

const QString CHANGING_FOOD = QStringLiteral(R"(
<h3>Your dog eats with its nose, not its tongue</h3>
<p>Dogs have far fewer taste buds than we do and a sense of smell many thousands of times more sensitive. Studies of food preference have found that smell plays a central part in which food a dog chooses. A food that smells wrong to your dog may be refused before it is even tasted, however good it is on paper.</p>
<h3>Why a new food gets refused</h3>
<p>Dogs tend to prefer what they know, and a sudden change can put them off eating altogether. Research on how foods for dogs are designed shows that both the senses and experience shape what a dog will eat: texture, temperature, smell and familiarity all count. For a diabetic dog, refusing a meal matters more than for most, because insulin is matched to food.</p>
<h3>How to do it: slow and mixed</h3>
<ul>
<li>Agree the change with your vet first: a new food can change how the dose works.</li>
<li>Take 7 to 10 days. Start with about a quarter new food mixed into the old, then half, then three quarters.</li>
<li>Weigh both parts so the total calories stay the same; the Food swap calculator in <b>Diet &amp; weight</b> works out the grams.</li>
<li>Keep the same meal times, and watch glucose, appetite and stools more closely than usual.</li>
<li>If your dog refuses, go back a step and go more slowly.</li>
</ul>
<h3>A few things that help</h3>
<p>Warming wet food slightly releases its smell. Mixing thoroughly, so the new food can't be picked out, helps. A small amount of warm water on dry food can make it more appealing. Feeding in a calm place, away from other pets, takes the pressure off. Avoid tempting a reluctant dog with rich extras: they upset the stomach and the glucose, and teach the dog to hold out.</p>
<h3>The one rule you must not bend</h3>
<p>Don't let the change cost your dog its meals. A diabetic dog that won't eat needs a decision about its insulin, and that is a decision for your vet. For a meal left only part-eaten, see the <b>Insulin &amp; doses FAQs</b>; if your dog refuses a whole meal, eats poorly at a second meal in a row, or seems at all unwell, phone your vet. A food your dog reliably eats is better than a perfect food it won't touch.</p>
)");

const QString EYES = QStringLiteral(R"(
<h3>Very common, and not anyone's fault</h3>
<p>Most diabetic dogs develop cataracts, many within the first year after diagnosis, even when the diabetes is well controlled. If your dog's eyes have turned cloudy, it is not because you did something wrong. Cataracts can appear over weeks or even days, and sometimes they are the first sign that leads to the diagnosis.</p>
<h3>Why it happens</h3>
<p>The lens of the eye takes in glucose from the fluid around it. When glucose is high, some of it is turned into a sugar alcohol (sorbitol) that can't leave the lens. It draws water in, the lens swells, and its fibres cloud over. Dogs are especially prone to this, which is why diabetic cataracts are so much more common in dogs than in people or cats.</p>
<h3>It is not only about going blind</h3>
<p>A swelling, clouding lens can leak proteins that inflame the inside of the eye (uveitis). Left untreated, this can be painful and can lead to glaucoma or a loose lens, which may cost the eye. So a cloudy eye needs a vet check even if your dog seems to cope well, and often a referral to a veterinary ophthalmologist.</p>
<h3>What can help — medically</h3>
<p>Anti-inflammatory eye drops, prescribed by your vet, can control the inflammation and keep the eye comfortable. Regular checks of eye pressure catch glaucoma early. Drops can't clear a cataract, but they protect the eye, and they keep surgery possible if you choose it.</p>
<h3>What can help — surgery</h3>
<p>Cataract surgery removes the cloudy lens and usually replaces it with an artificial one. Diabetic dogs are often good candidates and many see well again. Specialists advise assessing a diabetic dog soon after cataracts appear, because waiting can allow inflammation that makes surgery less likely to succeed. Ask your vet about referral early, even if you are not sure you would go ahead.</p>
<h3>Living well with a blind dog</h3>
<ul>
<li>Keep furniture, bowls and beds in the same places; blind dogs map their home quickly.</li>
<li>Talk to your dog as you approach, and ask visitors to do the same.</li>
<li>Block stairs and pools, and use a lead in unfamiliar places.</li>
<li>Use scents, textured mats or sounds to mark doors and steps.</li>
<li>Keep walks, play and routine going: most blind dogs stay happy and confident.</li>
</ul>
)");

} // namespace

const QList<Article>& ARTICLES() {
    static const QList<Article> articles = {
        {QStringLiteral("Glucose meters & sensors \u2014 what the numbers mean"),
         METERS,
         {{QStringLiteral("Accuracy of a flash glucose monitoring system (FreeStyle Libre) in "
                          "diabetic dogs \u2014 Corradini et al., JVIM 2016"),
           LIBRE_2016},
          {QStringLiteral("Human-use glucometers in dogs (plasma vs red-cell glucose)"),
           HUMAN_METERS},
          {QStringLiteral("Correct canine/feline meter setting matters"), METER_SETTING},
          {QStringLiteral("2018 AAHA Diabetes Management Guidelines (home monitoring, CGM)"),
           AAHA_DIABETES}}},
        {QStringLiteral("Understanding the numbers \u2014 target range and the nadir"),
         NUMBERS,
         {{QStringLiteral("MSD Animal Health (UK) \u2014 Caninsulin: monitoring & controlling"),
           CANINSULIN_DOSING},
          {QStringLiteral("2018 AAHA Diabetes Management Guidelines"), AAHA_DIABETES}}},
        {QStringLiteral("When a reading can't be trusted"),
         UNTRUSTED,
         {{QStringLiteral("Stress hyperglycaemia \u2014 glucagon, epinephrine & cortisol in the "
                          "dog (JCI)"),
           STRESS_JCI},
          {QStringLiteral("Hyperglycemia in dogs & cats \u2014 Clinician's Brief"),
           CLINICIANS_BRIEF},
          {QStringLiteral("MSD Animal Health (UK) \u2014 Caninsulin: diagnosis & management"),
           CANINSULIN_FAQ},
          {QStringLiteral("Summer heat and your diabetic dog \u2014 PetTest"), PETTEST_HEAT}}},
        {QStringLiteral("Monitoring at home \u2014 spot checks and curves"),
         HOME_MONITORING,
         {{QStringLiteral("2018 AAHA Diabetes Management Guidelines (monitoring methods)"),
           AAHA_DIABETES},
          {QStringLiteral("MSD Animal Health (UK) \u2014 Caninsulin: monitoring & controlling"),
           CANINSULIN_DOSING}}},
        {QStringLiteral("Once-daily and twice-daily insulin \u2014 what's the difference"),
         ONCE_TWICE,
         {{QStringLiteral("ProZinc canine prescribing information (duration & once-daily dosing)"),
           PROZINC_FDA},
          {QStringLiteral("AAHA \u2014 insulins commonly used in dogs and cats"), AAHA_DIABETES},
          {QStringLiteral("A dose titration protocol for once-daily insulin glargine 300 U/mL in "
                          "dogs \u2014 Tardo et al., JVIM 2024"),
           GLARGINE_300}}},
        {QStringLiteral("Exercise, heat and other things that move glucose"),
         EXERCISE,
         {{QStringLiteral("AkoVet owner guide \u2014 Dog Diabetes: Exercise Plan"), AKOVET},
          {QStringLiteral("Aerobic exercise lowers glucose up to 2 h after exercise in diabetic "
                          "dogs (Frontiers, 2025)"),
           EXERCISE_FRONTIERS},
          {QStringLiteral("Summer heat and your diabetic dog \u2014 PetTest"), PETTEST_HEAT}}},
        {QStringLiteral("Urine testing \u2014 what it can and can't tell you"),
         URINE,
         {{QStringLiteral("MSD Animal Health (UK) \u2014 Caninsulin: diagnosis & management (renal "
                          "threshold)"),
           CANINSULIN_FAQ},
          {QStringLiteral("2018 AAHA Diabetes Management Guidelines"), AAHA_DIABETES}}},
        {QStringLiteral("Diet & weight \u2014 why consistency matters"),
         DIET_CONSISTENCY,
         {{QStringLiteral("2018 AAHA Diabetes Management Guidelines \u2014 dietary management"),
           AAHA_DIABETES},
          {QStringLiteral("Diets for diabetic dogs \u2014 Cornell Riney Canine Health Center"),
           CORNELL_DIETS},
          {QStringLiteral("Feeding schedule \u2014 meals at injection times, none between "
                          "(Merck/Vetsulin)"),
           VETSULIN_FAQ},
          {QStringLiteral("Veterinary nutrition maths (RER / daily energy)"), NUTRITION_MATH}}},
        {QStringLiteral("Protein, fibre and reading the label properly"),
         LABELS,
         {{QStringLiteral("What is guaranteed about the Guaranteed Analysis? \u2014 Tufts "
                          "Petfoodology"),
           TUFTS_PETFOODOLOGY},
          {QStringLiteral("Nutrition and Diabetes Mellitus \u2014 Today's Veterinary Practice"),
           TVP_DIABETIC_DIETS},
          {QStringLiteral("2018 AAHA Diabetes Management Guidelines \u2014 dietary management"),
           AAHA_DIABETES}}},
        {QStringLiteral("Changing your dog's food \u2014 why it's hard, and how to win the bowl"),
         CHANGING_FOOD,
         {{QStringLiteral(
               "Food and food-odor preferences in dogs: a pilot study \u2014 Hall et al., "
               "Chemical Senses 2017"),
           FOOD_ODOUR_2017},
          {QStringLiteral("The role of olfaction in canine food preferences \u2014 Houpt, Hintz & "
                          "Shepherd, Chemical Senses 1978"),
           OLFACTION_1978},
          {QStringLiteral(
               "Sensory and experiential factors in the design of foods for domestic "
               "dogs and cats \u2014 Bradshaw, Proceedings of the Nutrition Society 1991"),
           SENSORY_1991},
          {QStringLiteral("Dry Pet Food Flavor Enhancers and Their Impact on Palatability \u2014 "
                          "review, PMC8622411"),
           PALATABILITY}}},
        {QStringLiteral("Eyes & cataracts in the diabetic dog"),
         EYES,
         {{QStringLiteral("Cornell Riney Canine Health Center \u2014 Canine Cataracts"),
           CORNELL_CANINE_HEALTH},
          {QStringLiteral("Managing diabetic cataracts \u2014 a board-certified veterinary "
                          "ophthalmologist on the VetGirl blog"),
           VETGIRL},
          {QStringLiteral("Supporting a blind dog \u2014 AKC"), AKC_ADVICE}}},
    };
    return articles;
}

} // namespace learn_content

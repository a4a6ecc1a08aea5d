/*
 * Holds the owner-facing questions and answers as constant lists, one per topic, and hands them
 * out through a single function that pairs each list with a heading. The lists are namespace-scope
 * objects built once at start-up; the function's own table is built on its first call and stores
 * pointers to the lists, not copies. A reader goes from section to pointer to set, then to a
 * question with its answer, so an edit made in a list is what that path shows. All of it is const,
 * so readers share it without changing it. The one order that matters is that a set is constructed
 * before its entries are read.
 */
#include "content/faq_content.h"

// Answers are plain text for owners. They explain and point to the vet; they
// never set or change a dose. Figures agree with the rest of the program:
// the target range 5.6–13.9 mmol/L, the Emergency card's steps, the syringe
// rule (2.5 × the dose number) and the part-meal floor of about a third.

const FaqSet MONITORING_FAQS = {
    {QStringLiteral("What are safe glucose levels?"),
     QStringLiteral(
         "For most diabetic dogs the aim is to keep blood glucose roughly between 5.6 and 13.9 "
         "mmol/L (about 100–250 mg/dL) for as much of the day as possible — that is the default "
         "target range in Monitoring, taken from the AAHA 2018 guidelines. A diabetic dog does "
         "not need \"normal\" human-style numbers; a little high is far safer than too low. Your "
         "vet may set a slightly different range for your dog, and you can change the targets "
         "under Monitoring → Target range. Below about 4.4 mmol/L at the lowest point of the day "
         "is worth a call to your vet, and below 3.3 mmol/L is a hypo to treat straight away.")},
    {QStringLiteral("What is hypoglycaemia (a hypo)?"),
     QStringLiteral(
         "A hypo is blood glucose that has dropped too low — usually from too much insulin for "
         "the food eaten, extra exercise, or a meal that was vomited or skipped. Signs include "
         "wobbliness, shivering or twitching, weakness, restlessness, sudden hunger, confusion, "
         "and in severe cases collapse or seizures. It is the one true emergency of diabetes. "
         "Press the red Emergency button in the header: rub honey or glucose syrup onto the gums "
         "— about a teaspoon for every 5 kg (10 lb) of body weight — and never pour liquid into "
         "the mouth. Mind your fingers: a dog that is fitting or confused can bite without "
         "meaning to. Give a little food once your dog can swallow, re-test, and phone your vet "
         "straight away. If your dog is still collapsed or fitting after a few minutes, or you "
         "can't reach your vet, go to the nearest emergency vet now. When in doubt, treat — "
         "and don't give the next dose until your vet has said so.")},
    {QStringLiteral("What is hyperglycaemia (high glucose)?"),
     QStringLiteral(
         "Hyperglycaemia simply means glucose above the target range. Short spells of high "
         "readings are common and not dangerous in themselves — stress, a missed dose or a big "
         "meal can all cause them. What matters is the pattern: a dog that is high most of the "
         "day will drink and wee a lot, stay hungry and lose weight, and over time is at risk of "
         "cataracts and infections. High glucose together with vomiting, not eating, lethargy or "
         "ketones on a urine strip is different: that can be the start of ketoacidosis (DKA), so "
         "phone your vet straight away (the same day).")},
    {QStringLiteral("My vet has said not to test at home — is that right?"),
     QStringLiteral(
         "It can be. Home testing is helpful but not essential — the AAHA guidelines call it "
         "ideal but not mandatory. Many dogs are managed well on how they are doing (thirst, "
         "weeing, appetite, weight and energy), with curves or sensors at the practice. Your vet "
         "may also worry about a reading being used to change the dose without them. If you "
         "would like to test, ask them why they prefer not to, and whether a home curve or a "
         "sensor could help. Either way, the daily record on Home builds the history your vet "
         "can use.")},
    {QStringLiteral("Does exercise affect glucose levels?"),
     QStringLiteral(
         "Yes, a lot. Exercise helps the body use glucose, so a long walk or a burst of play can "
         "lower glucose for several hours afterwards — a recent study saw it lower for about two "
         "hours. That is why steady, similar exercise every day helps, and a sudden long hike "
         "can cause a hypo. Carry honey or a snack on longer outings, and add walks to a curve "
         "day on the Glucose curve tab so you can see their effect. Ask your vet before changing "
         "anything because of exercise.")},
    {QStringLiteral("Why did my dog's reading suddenly spike?"),
     QStringLiteral(
         "Most sudden spikes have an everyday cause: stress or excitement (a vet visit, visitors, "
         "fireworks), a treat or stolen food, a reading taken soon after a meal, a missed or "
         "partly lost injection (a fur shot), insulin that has been frozen, heated or kept too "
         "long, or an infection or other illness starting. A rebound after a low can also cause "
         "one (see the Somogyi question). One high reading on its own is rarely a reason to "
         "act. If highs keep happening, or come with your dog seeming unwell, talk to your vet.")},
    {QStringLiteral("What is a glucose curve and do I need to do one?"),
     QStringLiteral(
         "A glucose curve is a day of readings taken every couple of hours — typically about "
         "seven readings across twelve hours on twice-daily insulin — to see how glucose rises "
         "and falls between injections. It shows your vet how low the insulin takes your dog "
         "(the nadir) and how long it lasts, which is what they need to judge the dose. Your vet "
         "will tell you when a curve is useful; it is usually after a dose change or when things "
         "seem off, not every week. The Glucose curve tab of Monitoring draws the curve for you "
         "as you add readings.")},
    {QStringLiteral("Should I run the curve at home or at the vet?"),
     QStringLiteral(
         "Both have a place. A curve at home is often closer to the truth, because many dogs are "
         "stressed at the practice and stress pushes glucose up. A curve at the vet is easier if "
         "you are not yet confident taking blood, and some practices prefer to do the first ones "
         "themselves. Sensors such as the FreeStyle Libre make a home curve much easier. Ask your "
         "vet which they would like; if you do it at home, keep the day normal — same food, same "
         "times, same walks — and send them the readings.")},
    {QStringLiteral("What is the nadir?"),
     QStringLiteral(
         "The nadir is the lowest reading of the day, usually some hours after the injection. It "
         "is the most important number on a curve, because it shows whether the dose is safe: a "
         "nadir below about 4.4 mmol/L suggests the dose is likely too high, even if your dog "
         "seems fine, and is worth a call to your vet. The Glucose curve tab marks the nadir with "
         "a larger dot and states it in words.")},
    {QStringLiteral("My dog's morning reading is high — should I increase the dose?"),
     QStringLiteral(
         "No — please don't change the dose yourself. A high morning reading is normal before "
         "the injection, because the last dose is wearing off. It can also be a rebound from a "
         "low in the night, in which case more insulin would make things worse. Only a curve "
         "shows which it is. Note the reading, keep the routine as it is, and talk to your vet; "
         "they will decide whether the dose should change.")},
    {QStringLiteral("What is a Somogyi overswing?"),
     QStringLiteral(
         "It is a rebound: when glucose drops too low, the body releases stress hormones that "
         "push it back up, often well above the target range. So a very high reading can, "
         "strangely, be a sign of too much insulin rather than too little. It is one of the "
         "reasons a dose should never be raised on the strength of high readings alone — a curve "
         "that shows the low before the high is what tells your vet what is happening.")},
};

// The compiler joins the quoted pieces of an answer with nothing between them, so the space at the
// end of a piece is what keeps two words apart; keep it when rewrapping. The appetite answer is
// the one text here with paragraph breaks, made by two newlines, and a view that collapses white
// space would run its paragraphs together. The rule for phoning the vet (a whole meal refused, a
// second poor meal in a row, or a dog that seems unwell) is written out in two answers and must
// read the same in both. The no-food figure is a third: 6 units would become about 2.
const FaqSet INSULIN_FAQS = {
    {QStringLiteral("Should I inject before or after my dog eats?"),
     QStringLiteral(
         "With the meal-tied insulins (such as Caninsulin, Vetsulin and ProZinc), many vets ask "
         "you to feed first and inject once you have seen the meal eaten. That way you know how "
         "much food went in, and if only part was eaten the part-meal helper of Insulin & doses "
         "shows what the arithmetic gives for that one injection, to confirm with your vet. "
         "Once-daily basal insulins (Toujeo, Tresiba) are not tied to a meal. Always follow your "
         "own vet's instructions.")},
    {QStringLiteral("What if my dog refuses to eat anything at all?"),
     QStringLiteral(
         "Don't give the usual dose. Check for hypo signs, test the glucose if you can and a "
         "urine strip for ketones, and phone your vet before giving any insulin — unless your "
         "vet has already told you what to give when your dog won't eat. Going off food can be "
         "an early sign of illness or ketoacidosis, so it is more than a dose question. If your "
         "vet's rule is a reduced dose, the part-meal helper of Insulin & doses works out at "
         "about a third of the usual dose: a diabetic dog still needs some insulin with no "
         "food, because the liver keeps releasing glucose, and stopping insulin altogether "
         "risks ketoacidosis. Never inject a dog showing hypo signs. Whatever your vet's rule, "
         "if your dog refuses a whole meal, eats poorly at a second meal in a row, or seems at "
         "all unwell, phone your vet.")},
    {QStringLiteral("Why has my dog suddenly gone off food — is it something I've done?"),
     QStringLiteral(
         "Almost certainly not. Dogs go off their food for all sorts of reasons — a change in "
         "the weather, a stressful day, a sore tooth, an upset tummy, or simply being bored of "
         "the bowl. A diabetic dog's appetite is also often large, so a normal day can look "
         "small by comparison.\n\n"
         "It still matters more than it would in another dog, because food and insulin work as "
         "a pair. For one meal eaten only in part, the part-meal helper of Insulin & doses shows "
         "the arithmetic for that injection, with a part-meal rule your vet has agreed. But if "
         "your dog refuses a whole meal, eats poorly at a second meal in a row, or seems at all "
         "unwell, phone your vet: loss of appetite can be an early sign of illness, "
         "pancreatitis or ketoacidosis.\n\n"
         "Try not to coax with rich extras or a new food, which can upset the stomach and the "
         "glucose together. Warming the usual food slightly often helps. You have not failed; "
         "you have noticed, which is exactly what your dog needs.")},
    {QStringLiteral("My dog was sick straight after eating — what do I do about the injection?"),
     QStringLiteral(
         "If the meal came back up, treat it as a meal not eaten: you don't know how much stayed "
         "down, so giving the full dose risks a hypo. Phone your vet for advice on that "
         "injection. If your dog was sick after you had already injected, watch closely for hypo "
         "signs over the next hours, keep honey within reach, and call your vet. Don't give any "
         "extra insulin to make up for it, and ask your vet before the next dose. Vomiting more "
         "than once, or with lethargy, is a reason to be seen the same day.")},
    {QStringLiteral("What is a fur shot and what should I do?"),
     QStringLiteral(
         "A fur shot is an injection that went into the fur or out the other side of the skin "
         "fold instead of under the skin — you may notice a wet patch or a smell of insulin. Do "
         "not give another dose: you can't tell how much went in, and a double dose is far more "
         "dangerous than a missed one. Give the next dose at the usual time and mention it to "
         "your vet. Parting the fur and tenting the skin well helps avoid it next time.")},
    {QStringLiteral("Why does my dog yelp or flinch when I inject?"),
     QStringLiteral(
         "Usually it's the surprise, a blunt or reused needle, cold insulin straight from the "
         "fridge, or always using the same spot. A fresh needle every time, letting the drawn "
         "dose sit a minute or two, moving the site around the scruff and sides, and a calm "
         "routine with a treat or fuss afterwards all help. If your dog keeps crying out or a "
         "lump forms, ask your vet or nurse to watch your technique — they are happy to help.")},
    {QStringLiteral("Is it safe to reuse a syringe?"),
     QStringLiteral(
         "No. Syringes are made for one use: the needle blunts after a single injection (which "
         "hurts more), the markings can rub off, and reuse risks infection. Use a new syringe "
         "every time, of the type that matches your insulin (U-40 syringes for U-40 insulin, "
         "U-100 for U-100), and put used ones in a sharps bin — your vet or pharmacy can tell "
         "you how to dispose of it.")},
    {QStringLiteral("Can I inject an hour earlier or later than usual if something comes up?"),
     QStringLiteral(
         "An hour either way now and then is usually fine for twice-daily insulin, as long as "
         "the meal moves with it. Avoid making it a habit, and avoid bunching two injections "
         "close together — for example an evening dose given late and the next morning's given "
         "early. If a dose is going to be several hours out, or you have missed one, ask your "
         "vet what to do rather than doubling up.")},
    {QStringLiteral("Why can't diabetes be controlled with diet alone?"),
     QStringLiteral(
         "Because in dogs the pancreas has almost always lost the cells that make insulin, and "
         "they don't come back. Without insulin the body can't use the glucose from food, however "
         "good the diet. Diet still matters a great deal — a consistent, suitable food at the "
         "same times makes the insulin work predictably — but it works with insulin, not instead "
         "of it. Products that promise to cure diabetes in dogs should be avoided.")},
};

// The fat limits of 14% and 10% are for food with the water taken out, so label figures can't be
// held against them directly. Divide the label figure by the share that isn't water: 78% water
// leaves 22%, and 5 / 0.22 is about 23%; 8% water leaves 92%, and 10 / 0.92 is about 11%. The wet
// food looks leaner on its label yet is over both limits, while the dry one is under 14% but over
// 10%. If either example changes, work its result out again. The 10% limit is repeated in the
// pancreatitis answer, which also names the food finder's filter.
const FaqSet DIET_FAQS = {
    {QStringLiteral("Why does it matter that I use the same food at the same time each day?"),
     QStringLiteral(
         "Because the dose your vet sets is matched to a particular amount of food at particular "
         "times. The same food, weighed to the gram, at the injection times means the glucose "
         "from each meal rises in the same way every day, so the insulin meets it predictably. "
         "Change the food, the amount or the timing and the same dose can suddenly be too much "
         "or too little.")},
    {QStringLiteral("Should I measure food by cup or by weight?"),
     QStringLiteral(
         "By weight, on kitchen scales. Cups and scoops are surprisingly inaccurate, and a "
         "small error twice a day adds up. Weighing to the "
         "gram keeps meals consistent, which keeps glucose consistent. Diet & weight works out "
         "the grams per meal for you from the calories your dog needs.")},
    {QStringLiteral("What fat percentage should I look for in a food?"),
     QStringLiteral(
         "On a dry-matter basis, many vets work to about 14% fat or less for a diabetic dog, "
         "and 10% or less for dogs with a history of pancreatitis. The percentage on the label "
         "is \"as fed\" and includes water, so wet foods look leaner than they are — the DMB fat "
         "& carb checker in Diet & weight converts it for you. A food above 14% isn't "
         "necessarily unsuitable; ask your vet.")},
    {QStringLiteral("What is dry matter basis and why does it matter?"),
     QStringLiteral(
         "Labels give nutrients \"as fed\", including the water in the food. A wet food that is "
         "78% water and 5% fat is really about 23% fat once the water is taken out, while a dry "
         "food at 8% water and 10% fat is about 11%. Dry matter basis (DMB) removes the water so "
         "foods can be compared fairly. Every fat, protein, fibre and carb figure on the Diet & "
         "weight page is on a DMB basis. Calories and grams are as fed.")},
    {QStringLiteral("Why is fibre important in a diabetic dog's diet?"),
     QStringLiteral(
         "Fibre slows how fast sugars from a meal reach the blood, so the rise in glucose after "
         "eating is gentler and easier for the insulin to match. It also helps an overweight dog "
         "feel full on fewer calories. Too much, though, can fill a thin dog before it has eaten "
         "enough, so the right amount depends on your dog — Diet & weight shows targets for "
         "overweight, healthy and underweight dogs.")},
    {QStringLiteral("My dog is losing weight even though I'm feeding enough — why?"),
     QStringLiteral(
         "In a diabetic dog, weight loss on a good diet usually means glucose is running high: "
         "without enough insulin working, the body can't use its food and spills the sugar into "
         "the urine, so calories are lost. Other illness (such as an infection, thyroid or "
         "digestive problems) can also cause it. Weigh your dog regularly on Weight & body "
         "condition and tell your vet about a steady loss — it often means the diabetes needs "
         "another look, not more food.")},
    {QStringLiteral("Should I feed extra to try to stop the weight loss?"),
     QStringLiteral(
         "Not without your vet. Extra food without a matching change in insulin usually just "
         "pushes glucose higher, which makes the weight loss worse. The fix is normally better "
         "control of the diabetes, and your vet may then adjust the food and the dose together. "
         "Keep feeding the same measured meals in the meantime.")},
    {QStringLiteral("Can my dog still have treats?"),
     QStringLiteral(
         "Yes, in small, consistent amounts. Choose low-fat, low-sugar options — a few green "
         "beans, a little cooked chicken breast or part of the daily food kept back as treats — "
         "and give them with meals, not between them, unless your vet agrees otherwise. Avoid "
         "sugary, starchy or "
         "fatty shop treats and table scraps. If you use many treats for training, ask your vet "
         "how to fit them into the day's calories.")},
    {QStringLiteral("How should I switch my dog to a new food?"),
     QStringLiteral(
         "Slowly, over 7 to 10 days, and only with your vet's agreement, since a new food can "
         "change how the dose works. Mix a little of the new food into the old and increase it "
         "every couple of days. Weigh both parts, keep the same meal times and watch glucose, "
         "appetite and stools. The Learn article \"Changing your dog's food\" has tips to help a "
         "fussy dog accept it.")},
    {QStringLiteral("My dog's regular food ran out — what can I use short-term?"),
     QStringLiteral(
         "If you can, get more of the same food — a vet practice or pharmacy can often help "
         "quickly. If not, choose something as close as possible (similar fat, fibre and "
         "calories), and use the Food swap calculator in Diet & weight to work out the grams "
         "that give the same calories per meal. Mix gradually where you can, keep the same "
         "times, watch for hypo signs, and let your vet know.")},
    {QStringLiteral(
         "My dog has a history of pancreatitis as well as diabetes — does that change the food?"),
     QStringLiteral(
         "Yes — fat matters even more. Many vets advise a food at or below about 10% fat on a "
         "dry-matter basis for these dogs, and strictly no fatty treats or scraps. Use the food "
         "finder's 10% fat filter and the DMB fat & carb checker in Diet & weight, and agree the "
         "choice with your vet, who knows your dog's history.")},
    {QStringLiteral("Is raw feeding suitable for a diabetic dog?"),
     QStringLiteral(
         "It is not generally recommended. Raw diets vary from batch to batch in fat and "
         "calories, which makes glucose harder to keep steady, they are often high in fat, and "
         "they carry a risk of bacteria that a diabetic dog handles less well. If you feel "
         "strongly about raw feeding, talk it through with your vet or a veterinary "
         "nutritionist before changing anything.")},
};

// These answers tie a change in food to a change in insulin, in both directions: less food on the
// same dose can cause a hypo, and more food on the same dose can push glucose higher. Keep that
// link when editing either the overweight or the thin-dog answer, since each would mislead without
// it. Calories are described as coming from the ideal weight, which is why a plan for an
// overweight dog already contains a loss: a 12 kg dog with an ideal weight of 10 kg is fed for 10.
// On the 1 to 9 condition scale, 4 and 5 both count as ideal, so thin starts at 3 and overweight
// at 6.
const FaqSet WEIGHT_FAQS = {
    {QStringLiteral("Why does weight matter for diabetes control?"),
     QStringLiteral(
         "Extra body fat makes the body less responsive to insulin, so an overweight dog often "
         "needs more insulin and is harder to keep steady. A dog that is losing weight, on the "
         "other hand, is often a sign that glucose is running high. Keeping your dog at a steady, "
         "lean weight makes the dose work more predictably, and a change in weight is one of the "
         "first things your vet will want to know about.")},
    {QStringLiteral("How often should I weigh my dog?"),
     QStringLiteral(
         "Every week or two is a good rhythm, on the same scales and at the same time of day. "
         "Weekly while things are changing (after diagnosis, a new food or a dose change), "
         "fortnightly or monthly once stable. Record each weigh-in on Weight & body condition so "
         "you and your vet can see the trend on the chart.")},
    {QStringLiteral("My dog has lost a lot of weight since diagnosis — is that normal?"),
     QStringLiteral(
         "Weight loss before diagnosis is very common — it is one of the classic signs of "
         "diabetes, because the body can't use its food without insulin. Once insulin is working, "
         "weight should steady and often come back towards ideal. If your dog keeps losing weight "
         "after starting treatment, tell your vet: it usually means glucose is still running too "
         "high.")},
    {QStringLiteral("What is body condition score?"),
     QStringLiteral(
         "It is a way of judging whether a dog is the right weight by look and feel rather than "
         "the scales: on the 1 to 9 scale used here, 4–5 is ideal (ribs easily felt without "
         "pressing, a waist seen from above, a tummy tuck from the side), below that is thin and "
         "above is overweight. Weight & body condition describes each score and gives a rough "
         "ideal weight from it, to confirm with your vet.")},
    {QStringLiteral("My dog is overweight — will losing weight help?"),
     QStringLiteral(
         "Usually, yes. Gradual weight loss often makes the body more responsive to insulin, so "
         "glucose becomes steadier. Because of that, the dose may need to come down as the weight "
         "does — which is why a weight-loss plan should always be made with your vet, with "
         "regular weigh-ins and glucose checks along the way.")},
    {QStringLiteral("Should I reduce calories to help my dog lose weight?"),
     QStringLiteral(
         "Only with your vet, and gently. Cutting food without a matching plan for the insulin "
         "can cause hypos. Your vet will usually set a target weight and a slow rate of loss, "
         "then adjust food and dose together. Diet & weight works out calories from the ideal "
         "weight, which already builds in a gradual loss for an overweight dog.")},
    {QStringLiteral("My dog is very thin — should I feed more to help them put weight on?"),
     QStringLiteral(
         "Not on your own. In a diabetic dog, being thin is usually a sign that glucose is too "
         "high, and extra food on the same dose can push it higher still. Your vet may change the "
         "food (for example to something more calorie-dense and lower in fibre) and the insulin "
         "together. Keep feeding your usual weighed meals until you have spoken to them.")},
};

// The syringe factor comes from volume. A mark on a U-100 syringe is 0.01 ml and a unit of U-40
// insulin is 0.025 ml, so a unit takes 2.5 marks: 4 units draw to mark 10, which is 0.1 ml.
// Drawing only to mark 4 gives 0.04 ml, or 1.6 units, the 0.4 in the text. The other way round,
// U-100 insulin drawn to mark 4 of a U-40 syringe is 0.1 ml, or 10 units, 2.5 times too much. The
// two errors pull in opposite directions, so never swap the syringe and insulin names when
// rewording this answer.
const FaqSet MY_DOG_FAQS = {
    {QStringLiteral("What should I enter as ideal weight — and how do I know what it is?"),
     QStringLiteral(
         "Enter the weight your dog would be at a lean, healthy body condition — ideally the "
         "figure your vet gives you. Breed charts are a poor guide, because dogs of one breed "
         "vary so much. The body-condition helper on Weight & body condition gives a rough "
         "estimate from your dog's current weight and condition score. Diet & weight uses the "
         "ideal weight to work out daily calories, so it is worth getting right.")},
    {QStringLiteral("My dog has lost a lot of weight since diagnosis — which weight do I use?"),
     QStringLiteral(
         "Enter today's weight as the current weight, and use the weight your dog should be at — "
         "from your vet, or the body-condition helper — as the ideal weight. Calories are worked "
         "out on the ideal weight, not the current one, so a thin dog is fed for the weight it "
         "should regain. Check that figure with your vet.")},
    {QStringLiteral("What is the difference between U-40 and U-100 syringes?"),
     QStringLiteral(
         "They are marked for insulins of different strengths: U-40 insulin (such as Caninsulin "
         "and Vetsulin) has 40 units per ml, U-100 insulin has 100. Always match the syringe to "
         "the insulin. If you ever have to use a U-100 syringe with U-40 insulin, draw to 2.5 "
         "times the dose number — a 5-unit dose draws to the 12 mark — because drawing only to "
         "the dose number would give just 0.4 of the dose. The opposite mistake, U-100 insulin in "
         "a U-40 syringe, gives about 2½ times too much. With U-100 chosen as the syringe and the "
         "insulin's strength (it's on the bottle) chosen as U-40, the Profile tab of My dog shows "
         "where to draw; if you're unsure, ask your vet or pharmacist.")},
    {QStringLiteral("Why does the app ask for my injection times?"),
     QStringLiteral(
         "So it can show when the next dose is due — in the header and on Home — and mark the "
         "feed and injection times on your glucose curves, which helps you and your vet read "
         "them. Enter the times you usually feed and inject; the app shows what is due while "
         "it is open, but it doesn't send reminders.")},
    {QStringLiteral("Should I enter my vet's prescribed dose even if I sometimes give less?"),
     QStringLiteral(
         "Yes. Enter the everyday dose your vet prescribed. The part-meal helper of Insulin & "
         "doses works from that figure when a meal is only partly eaten, and shows the usual dose "
         "beside it. If you regularly find yourself giving less, tell your vet — they may want to "
         "change the prescription, and that decision is theirs.")},
    {QStringLiteral("Does it matter which insulin type I select?"),
     QStringLiteral(
         "Yes. It sets whether one or two injection times are shown and whether the injection is "
         "tied to a meal. For a once-daily basal insulin not tied to meals (Toujeo, Tresiba), "
         "Insulin & doses hides the part-meal helper and the pre-injection reading guide, because "
         "they only apply to meal-tied insulin. Choose the type that matches what your vet "
         "prescribed.")},
};

// Topic names such as "Where to turn" and "Looking after yourself" are plain words inside the
// strings, not links that the compiler can check. If a topic is renamed, search for the old name
// here: "Where to turn" appears in three answers. Inner quotation marks are written with a
// backslash because a bare one would end the literal. The support line's number and opening hours
// are typed in a single answer, while two others mention the service without them, so a change of
// hours needs one edit. The end-of-life answer offers things to weigh up and leaves the decision
// to the owner and vet; it gives no score or cut-off.
const FaqSet SUPPORT_FAQS = {
    {QStringLiteral("Is it normal to grieve before my dog has even died?"),
     QStringLiteral(
         "Yes, completely. It is called anticipatory grief, and many people caring for an ill or "
         "ageing pet feel it — sadness, worry, even a sense of loss for the dog they used to have. "
         "It doesn't mean you are giving up. Let yourself feel it, and make room for the good days "
         "you still have together.")},
    {QStringLiteral("How do I know if it's the right time?"),
     QStringLiteral(
         "There is rarely one clear moment, and that is part of what makes it so hard. Many "
         "people find it helps to look at the balance of good days and hard ones, and at the "
         "things your dog most enjoys — whether they can still eat, move, rest comfortably and "
         "enjoy your company. The quality-of-life check in Support can help you take stock, "
         "privately. Your vet can help you weigh it up honestly, and the decision can be made "
         "together.")},
    {QStringLiteral("I feel guilty about decisions I've made — is that normal?"),
     QStringLiteral(
         "Very. Almost everyone who cares for a sick animal wonders whether they should have "
         "noticed sooner, chosen differently, or done more. Guilt is often love looking for "
         "somewhere to go. You made your decisions with what you knew at the time and with your "
         "dog's interests at heart. If the feeling stays heavy, talking to someone — a friend, or "
         "the Blue Cross support line in \"Where to turn\" — really can help.")},
    {QStringLiteral("Should I talk to my children about it?"),
     QStringLiteral(
         "Yes, gently and honestly, in words that suit their age. Children usually cope better "
         "with simple truth than with stories such as \"went to sleep\", which can frighten them. "
         "Let them ask questions, share their own feelings and be part of saying goodbye if they "
         "wish. It is fine for them to see that you are sad too.")},
    {QStringLiteral("Is losing a dog really as hard as losing a person?"),
     QStringLiteral(
         "For many people, yes — and there is nothing silly about it. A dog is part of every day: "
         "the routine, the walks, the welcome at the door. The AVMA notes that grief for a pet can "
         "be like grief for a family member or close friend, even though others do not always "
         "recognise it. "
         "Your grief is real and deserves care.")},
    {QStringLiteral("How long does grief last, and does it follow a pattern?"),
     QStringLiteral(
         "There is no set timetable and no right order. Some people feel waves of sadness for "
         "weeks, others for months; feelings can come back strongly at anniversaries or when "
         "something reminds you. The well-known \"stages\" are better thought of as feelings that "
         "come and go than as steps to complete. Over time most people find the pain softens and "
         "the good memories come to the fore.")},
    {QStringLiteral("Where can I find other owners who understand what this is like?"),
     QStringLiteral(
         "Owner groups on Facebook are a good place to start — search Facebook for \"diabetic "
         "dogs\" and you will find friendly communities of people who have been through the same "
         "worries, day and night. The \"Where to turn\" topic in Support lists these and the pet "
         "loss services. Remember that advice online is no substitute for your vet's, especially "
         "about doses.")},
    {QStringLiteral("Is there someone I can talk to directly, not just online?"),
     QStringLiteral(
         "Yes. In the UK, Blue Cross Pet Loss Support offers a free, confidential phone line on "
         "0800 096 6606, open every day from 8.30am to 8.30pm, with email and webchat as well — "
         "for anticipated loss as well as after a death. Your own vet team are also used to these "
         "conversations. \"Where to turn\" in Support has the details.")},
    {QStringLiteral("I'm exhausted by the day-to-day care — is that normal?"),
     QStringLiteral(
         "Absolutely. Injections on the clock, weighed meals, worry about hypos and broken nights "
         "are a lot to carry, often alongside work and family. Feeling tired, frustrated or "
         "overwhelmed doesn't mean you love your dog any less. Share the load where you can, keep "
         "the routine as simple as possible, and look at \"Looking after yourself\" in Support.")},
    {QStringLiteral("When should I get help for myself, rather than just carrying on?"),
     QStringLiteral(
         "If the worry or sadness is affecting your sleep, your appetite or your work, if you feel "
         "hopeless or can't stop going over things, or if you simply feel alone with it, please "
         "reach out — to a friend, your GP or doctor, a pet loss line such as Blue Cross, or a "
         "bereavement service. Asking for help is a sensible step, not a weakness.")},
};

// A set with one entry still needs both levels of braces: the outer pair makes the list and the
// inner pair holds the question and its answer. Keeping it as a list lets this topic sit in the
// section table like the larger ones, and a second question can be added without touching the
// table. The sources are named in prose and nothing here gathers them from the articles, so a
// source added or dropped elsewhere has to be edited in this answer by hand. The same goes for its
// statements about Learn and the Sources section, which hold only while those pages keep to them.
const FaqSet ABOUT_FAQS = {
    {QStringLiteral("What sources were researched to build this app?"),
     QStringLiteral(
         "The guidance is built from primary veterinary sources and published science: the AAHA "
         "2018 Diabetes Management Guidelines for dogs and cats, the makers' veterinary "
         "information for Caninsulin, Vetsulin and ProZinc, Cornell's Riney Canine Health Center, "
         "peer-reviewed studies on glucose meters, sensors, insulins, exercise and diet, the "
         "Waltham energy formula behind the calorie calculator, and manufacturers' published food "
         "data. Support draws on Blue Cross, the AVMA and the HHHHHMM quality-of-life scale. "
         "Everything is written in the app's own words. Each Learn article lists its sources, and "
         "the Sources section gathers them all. None of it replaces your vet.")},
};

// Returns the whole table by const reference, so a caller can walk the sections but can't add,
// remove or reorder them. The table lives until the program shuts down, which means the reference,
// and the set pointers inside it, may be kept after the call. Calling this while another file's
// global objects are still being constructed is different: the addresses would be valid, but the
// sets behind them might not be filled yet, because C++ fixes no order of start-up between
// separately compiled files. Call it from code that runs once main has begun.
const QList<FaqSection>& FAQ_SECTIONS() {
    static const QList<FaqSection> sections = {
        {QStringLiteral("Monitoring & glucose curves"), &MONITORING_FAQS},
        {QStringLiteral("Insulin & doses"), &INSULIN_FAQS},
        {QStringLiteral("Diet & feeding"), &DIET_FAQS},
        {QStringLiteral("Weight & body condition"), &WEIGHT_FAQS},
        {QStringLiteral("My dog \u2014 profile questions"), &MY_DOG_FAQS},
        {QStringLiteral("Support & coping"), &SUPPORT_FAQS},
        {QStringLiteral("About this app"), &ABOUT_FAQS},
    };
    // Hands back the same object on every call, so repeated calls cost no rebuilding. A caller who
    // stores the result in a plain QList variable gets a copy, but a cheap one: Qt shares the data
    // until one side is written to, and even then the copied rows point to the same question sets.
    // Binding it to a const reference avoids the copy and also keeps a range-based loop from
    // separating the shared data.
    return sections;
}

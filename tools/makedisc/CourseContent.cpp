#include "tools/makedisc/CourseContent.h"

namespace makedisc {

namespace {

Question TrueFalse(char right, std::string stem, std::vector<std::string> solution,
                   int tutorial = 0) {
  return {0, right, std::move(stem), {}, std::move(solution), tutorial, false};
}

Question Letters(char right, std::string stem, std::vector<std::string> answers,
                 std::vector<std::string> solution, int tutorial = 0, bool worked = false) {
  const int choices = static_cast<int>(answers.size());
  return {choices,  right, std::move(stem), std::move(answers), std::move(solution),
          tutorial, worked};
}

Chapter StaticCharges() {
  Lesson signs{"Charges and Their Signs", "D3L11int", {}, {}};
  signs.tutorials.push_back(
      {"Two Kinds of Charge",
       {"Rub a plastic comb on a wool sleeve and it will pick up small scraps of paper. "
        "The comb has gained *electric charge*.",
        "There are two kinds of charge, called _positive_ and _negative_. Charges of the "
        "same sign push each other away; charges of opposite sign pull together.",
        "Rubbing does not make charge. It only moves electrons from one material to the "
        "other, so one becomes negative and the other positive by the same amount."},
       "",
       {{"Electron", "carries a negative charge"},
        {"Proton", "carries a positive charge"},
        {"Neutral", "equal numbers of both"}},
       {},
       false,
       "D3T111"});
  signs.questions.push_back(
      TrueFalse('T', "Two negatively charged balloons hung side by side push each other apart.",
                {"*True.* Charges of the same sign repel, so the balloons swing apart.",
                 "Two positive balloons would do the same."}));
  signs.questions.push_back(Letters(
      'B', "A glass rod rubbed with silk becomes positive. What happened to the silk?",
      {"It lost electrons and became positive too.", "It gained electrons and became negative.",
       "It stayed neutral."},
      {"The answer is *B*. The electrons that left the glass went onto the silk, so the silk "
       "carries a negative charge equal to the rod's positive charge."}));
  signs.questions.push_back(
      Letters('A', "Which particle moves when a comb is charged by rubbing?",
              {"The electron", "The proton", "The neutron", "The whole atom"},
              {"The answer is *A*. Electrons sit on the outside of atoms and are easily rubbed "
               "off. Protons stay locked in the nucleus."}));

  Lesson conductors{"Conductors and Insulators", "", {}, {}};
  conductors.tutorials.push_back(
      {"Where Charge Can Flow",
       {"In a *conductor* such as copper, some electrons are free to wander from atom to "
        "atom. Charge placed on a conductor spreads out over it at once.",
        "In an *insulator* such as rubber or glass, the electrons are held tightly. Charge "
        "stays where it was put."},
       "",
       {},
       {{"Material", "Kind"},
        {"Copper", "conductor"},
        {"Aluminium", "conductor"},
        {"Rubber", "insulator"},
        {"Dry wood", "insulator"}},
       false,
       ""});
  conductors.questions.push_back(TrueFalse(
      'F', "A charged copper sphere keeps its charge in one spot on its surface.",
      {"*False.* Copper is a conductor, so the charge spreads out over the whole sphere."}));

  return {{signs, conductors}};
}

Chapter OhmsLaw() {
  Lesson current{"Current and Voltage", "", {}, {}};
  current.tutorials.push_back(
      {"Charge on the Move",
       {"An electric *current* is a flow of charge. It is measured in _amperes_ (A): one "
        "ampere is one coulomb of charge passing each second.",
        "The *voltage* of a battery is the push that drives the current round a circuit. "
        "It is measured in _volts_ (V)."},
       "I = Q / t",
       {{"Current", "amperes (A)"}, {"Voltage", "volts (V)"}, {"Charge", "coulombs (C)"}},
       {},
       true,
       ""});
  current.questions.push_back(Letters(
      'C', "A charge of 6 coulombs passes a point in 3 seconds. What is the current?",
      {"18 A", "0.5 A", "2 A", "9 A"},
      {"The answer is *C*. Current is charge divided by time:", "I = 6 C / 3 s = 2 A."}, 0, true));
  current.questions.push_back(Letters(
      'A', "What does the voltage of a battery do in a circuit?",
      {"It pushes the current round the circuit.", "It stores the current until it is needed."},
      {"The answer is *A*. A battery does not store current; it gives the push that keeps "
       "charge moving."}));

  Lesson resistance{"Resistance", "D3L22int", {}, {}};
  resistance.tutorials.push_back(
      {"Opposing the Flow",
       {"Every part of a circuit opposes the current a little. This opposition is its "
        "*resistance*, measured in _ohms_.",
        "A long thin wire has more resistance than a short thick one. Most metals also "
        "resist more when they are hot."},
       "",
       {},
       {{"Wire", "Length", "Resistance"},
        {"Thin copper", "1 m", "0.5 ohm"},
        {"Thin copper", "2 m", "1 ohm"},
        {"Nichrome", "1 m", "30 ohms"}},
       false,
       ""});
  resistance.tutorials.push_back(
      {"Resistors in a Row",
       {"Resistors joined end to end are *in series*. The same current flows through each "
        "of them, and their resistances add up."},
       "R = R1 + R2 + R3",
       {},
       {},
       true,
       "D3T222"});
  resistance.questions.push_back(Letters(
      'B', "Which wire has the greater resistance?",
      {"A short thick copper wire", "A long thin copper wire"},
      {"The answer is *B*. Resistance grows with length and falls as the wire gets thicker."}));
  resistance.questions.push_back(TrueFalse(
      'Y', "Does a lamp filament resist the current more once it is glowing hot?",
      {"*Yes.* The resistance of a metal rises with its temperature, and a glowing filament "
       "is very hot."}));
  resistance.questions.push_back(Letters(
      'D', "Resistors of 2, 3 and 5 ohms are joined in series. What is their total resistance?",
      {"1 ohm", "3.3 ohms", "5 ohms", "10 ohms"},
      {"The answer is *D*. In series the resistances add:", "2 + 3 + 5 = 10 ohms."}, 1, true));

  Lesson ohm{"Using Ohm's Law", "", {}, {}};
  ohm.tutorials.push_back(
      {"Ohm's Law",
       {"For a metal wire at a steady temperature, the current is proportional to the "
        "voltage across it. This is *Ohm's law*.",
        "Knowing any two of voltage, current and resistance gives the third."},
       "V = I x R",
       {{"V", "voltage in volts"}, {"I", "current in amperes"}, {"R", "resistance in ohms"}},
       {},
       false,
       ""});
  ohm.questions.push_back(Letters(
      'C', "A 12 V battery drives a current through a 4 ohm resistor. What is the current?",
      {"48 A", "8 A", "3 A", "0.33 A"}, {"The answer is *C*. I = V / R = 12 / 4 = 3 A."}, 0, true));
  ohm.questions.push_back(
      TrueFalse('N', "If the voltage across a resistor is doubled, does the current stay the same?",
                {"*No.* By Ohm's law the current doubles as well."}));

  return {{current, resistance, ohm}};
}

Chapter PowerEnergyHeat() {
  Lesson power{"Electric Power", "", {}, {}};
  power.tutorials.push_back(
      {"How Fast Energy Flows",
       {"*Power* is the rate at which energy is delivered, measured in _watts_ (W). In an "
        "electric circuit it is the voltage times the current."},
       "P = V x I",
       {},
       {{"Appliance", "Power"},
        {"Clock radio", "5 W"},
        {"Desk lamp", "60 W"},
        {"Kettle", "2000 W"}},
       false,
       ""});
  power.questions.push_back(Letters('B', "A lamp on a 120 V supply takes 0.5 A. What is its power?",
                                    {"240 W", "60 W", "120.5 W"},
                                    {"The answer is *B*. P = V x I = 120 x 0.5 = 60 W."}, 0, true));
  power.questions.push_back(
      TrueFalse('T', "A kettle of 2000 W turns energy into heat faster than a 60 W lamp does.",
                {"*True.* More watts means more energy every second."}));

  Lesson meter{"Energy and the Meter", "", {}, {}};
  meter.tutorials.push_back(
      {"Paying for Energy",
       {"The energy an appliance uses is its power times the time it runs. The meter counts "
        "it in _kilowatt-hours_: one kilowatt for one hour."},
       "E = P x t",
       {{"1 kWh", "3,600,000 joules"}},
       {},
       false,
       ""});
  meter.questions.push_back(
      Letters('C', "A 2 kW heater runs for 3 hours. How much energy does the meter count?",
              {"0.67 kWh", "5 kWh", "6 kWh", "1.5 kWh"},
              {"The answer is *C*. E = P x t = 2 kW x 3 h = 6 kWh."}, 0, true));
  meter.questions.push_back(TrueFalse(
      'Y', "Does a lamp left on all night add to the bill even when nobody is in the room?",
      {"*Yes.* The meter counts the energy used, whoever sees the light."}));

  Lesson heating{"Heating Effects", "D3L33int", {}, {}};
  heating.tutorials.push_back(
      {"Wires Get Warm",
       {"A current warms every wire it flows through. Toasters, irons and electric fires "
        "use wires of high resistance to turn nearly all their energy into heat."},
       "",
       {},
       {},
       true,
       "D3T331"});
  heating.questions.push_back(Letters(
      'A', "Why is the element of a toaster made of nichrome rather than copper?",
      {"Its high resistance turns more energy into heat.", "It carries the current more easily."},
      {"The answer is *A*. Copper conducts too well and would hardly warm; nichrome's high "
       "resistance makes the element glow."}));

  Lesson fuses{"Fuses and Safety", "", {}, {}};
  fuses.tutorials.push_back(
      {"The Weak Link",
       {"A *fuse* is a short thin wire that melts when the current is too large, breaking "
        "the circuit before the cables overheat.",
        "Choose a fuse rated a little above the normal current of the appliance."},
       "",
       {},
       {{"Appliance current", "Fuse"}, {"up to 2 A", "3 A"}, {"2 A to 10 A", "13 A"}},
       false,
       ""});
  fuses.questions.push_back(Letters(
      'B', "A hair dryer normally takes 4 A. Which fuse should it have?", {"3 A", "13 A", "30 A"},
      {"The answer is *B*. A 3 A fuse would melt in normal use; 30 A would let the cable "
       "overheat before it blew."}));
  fuses.questions.push_back(TrueFalse('F', "A fuse works by making the current flow faster.",
                                      {"*False.* A fuse melts and stops the current altogether."}));

  return {{power, meter, heating, fuses}};
}

Chapter MagneticFields() {
  Lesson poles{"Magnets and Poles", "", {}, {}};
  poles.tutorials.push_back(
      {"North and South",
       {"Every magnet has two *poles*, north and south. Like poles repel and unlike poles "
        "attract, just as charges do.",
        "The region where a magnet's force acts is its *magnetic field*. Iron filings "
        "scattered round a magnet show its field lines."},
       "",
       {{"Like poles", "repel"}, {"Unlike poles", "attract"}},
       {},
       true,
       ""});
  poles.questions.push_back(
      TrueFalse('T', "The north pole of one magnet attracts the south pole of another.",
                {"*True.* Unlike poles attract."}));
  poles.questions.push_back(
      Letters('D', "A bar magnet is cut in half. What do you get?",
              {"A north pole and a separate south pole", "Two pieces with no poles",
               "Two north poles", "Two smaller magnets, each with both poles"},
              {"The answer is *D*. Every piece of a magnet, however small, has a north and a south "
               "pole."}));

  Lesson wire{"Field of a Straight Wire", "", {}, {}};
  wire.tutorials.push_back(
      {"Current Makes a Field",
       {"A wire carrying a current has a magnetic field around it. The field lines are "
        "circles centred on the wire.",
        "Grip the wire with your right hand, thumb along the current: your fingers curl the "
        "way the field goes. This is the _right-hand grip rule_."},
       "",
       {},
       {},
       false,
       ""});
  wire.questions.push_back(
      Letters('A', "What shape are the field lines around a long straight wire?",
              {"Circles around the wire", "Straight lines along the wire",
               "Lines from one end to the other"},
              {"The answer is *A*. The lines form rings centred on the wire."}));
  wire.questions.push_back(
      TrueFalse('N', "Does the field around the wire remain when the current is switched off?",
                {"*No.* The field exists only while the current flows."}));

  Lesson coils{"Coils and Electromagnets", "D3L43int", {}, {}};
  coils.tutorials.push_back(
      {"Winding a Coil",
       {"Wind the wire into a coil and the fields of all its turns add up. The coil behaves "
        "like a bar magnet with a north and a south end."},
       "",
       {},
       {},
       false,
       ""});
  coils.tutorials.push_back(
      {"The Iron Core",
       {"Put a soft iron core inside the coil and the field becomes far stronger. This is an "
        "*electromagnet*: a magnet that can be switched on and off.",
        "Its strength grows with the current and with the number of turns."},
       "",
       {},
       {{"Turns", "Current", "Paper clips lifted"},
        {"20", "1 A", "4"},
        {"40", "1 A", "8"},
        {"40", "2 A", "15"}},
       false,
       "D3T432"});
  coils.questions.push_back(Letters(
      'B', "What does a soft iron core do to the field of a coil?",
      {"It weakens it.", "It makes it much stronger.", "It reverses it.", "Nothing at all."},
      {"The answer is *B*. The iron is magnetised by the coil and adds its own field."}, 1));
  coils.questions.push_back(Letters(
      'C', "Which change makes an electromagnet stronger?",
      {"Fewer turns", "Less current", "More turns", "A copper core"},
      {"The answer is *C*. More turns, more current or an iron core all strengthen it."}, 1));
  coils.questions.push_back(TrueFalse('T',
                                      "A coil carrying a current has a north end and a south end.",
                                      {"*True.* It behaves like a bar magnet."}, 0));

  return {{poles, wire, coils}};
}

Chapter InductionGenerators() {
  Lesson induction{"Moving Magnets, Moving Charges", "D3L51int", {}, {}};
  induction.tutorials.push_back(
      {"Induction",
       {"Push a magnet into a coil joined to a meter and the needle flicks. Pull it out and "
        "the needle flicks the other way. Hold it still and nothing happens.",
        "A _changing_ magnetic field in a coil *induces* a voltage across it. The faster the "
        "change, the larger the voltage."},
       "",
       {},
       {},
       true,
       "D3T511"});
  induction.questions.push_back(
      TrueFalse('F', "A magnet resting still inside a coil keeps a current flowing in it.",
                {"*False.* Only a changing field induces a voltage."}));
  induction.questions.push_back(
      Letters('A', "How can the induced voltage be made larger?",
              {"Move the magnet faster.", "Move the magnet more slowly.", "Use a plastic coil."},
              {"The answer is *A*. A faster change induces a larger voltage."}));

  Lesson generator{"The Simple Generator", "", {}, {}};
  generator.tutorials.push_back(
      {"Turning a Coil",
       {"A *generator* turns a coil between the poles of a magnet. As it turns, the field "
        "through the coil keeps changing, so a voltage is induced that rises, falls and "
        "reverses twice every turn.",
        "This is _alternating current_, the kind supplied to homes."},
       "",
       {{"AC", "alternating current"}, {"DC", "direct current"}},
       {},
       false,
       ""});
  generator.questions.push_back(
      Letters('B', "What kind of current does a simple generator with slip rings give?",
              {"Direct current", "Alternating current"},
              {"The answer is *B*. The voltage reverses every half turn."}));
  generator.questions.push_back(
      TrueFalse('Y', "Would turning the generator faster give a larger voltage?",
                {"*Yes.* The field through the coil changes faster."}));

  return {{induction, generator}};
}

}  // namespace

const std::vector<Chapter>& CourseChapters() {
  static const std::vector<Chapter> chapters = {StaticCharges(), OhmsLaw(), PowerEnergyHeat(),
                                                MagneticFields(), InductionGenerators()};
  return chapters;
}

void ForEachLesson(const std::function<void(int chapter, int number, const Lesson&)>& visit) {
  const auto& chapters = CourseChapters();
  for (std::size_t c = 0; c < chapters.size(); ++c)
    for (std::size_t l = 0; l < chapters[c].lessons.size(); ++l)
      visit(int(c) + 1, int(l) + 1, chapters[c].lessons[l]);
}

const std::vector<Instruction>& CourseInstructions() {
  static const std::vector<Instruction> instructions = {
      {1, "Read the statement carefully, then click *True* or *False*.", 11},
      {2, "Read the question, then click *Yes* or *No*.", 12},
      {3, "Choose the better of the two answers, *A* or *B*.", 13},
      {4, "Choose the best answer: *A*, *B* or *C*.", 0},
      {5, "Choose the best answer: *A*, *B*, *C* or *D*.", 14},
      {6, "Work the answer out on paper first, then click the letter of your result.", 15},
  };
  return instructions;
}

int InstructionNumberFor(const Question& question) {
  if (question.worked) return 6;
  switch (question.choices) {
    case 0:
      return question.rightAnswer == 'T' || question.rightAnswer == 'F' ? 1 : 2;
    case 2:
      return 3;
    case 3:
      return 4;
    default:
      return 5;
  }
}

int TutorialNumber(int chapter, int lesson, int tutorialIndex) {
  return chapter * 100 + lesson * 10 + tutorialIndex + 1;
}

int SolutionNumber(int chapter, int lesson, int question) {
  return chapter * 100 + lesson * 10 + question;
}

}  // namespace makedisc

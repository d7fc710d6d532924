// The help and the version texts, and which of them the first argument asks for.
#include "app/information.hpp"

#include <cstring>

#include "platform/code_page.hpp"

namespace tukej {

namespace {

using platform::operator""_cp;

// The adjacent pieces form one literal before the suffix is applied, so the single _cp at the end
// covers the whole text. Lines are broken and aligned by hand for a terminal 80 columns wide.
// Count characters, not source bytes: a Czech letter takes two bytes in UTF-8 but one column on
// the screen. The options of --grade and --history are parsed in their own command files, so a
// change there has to be repeated here.
constexpr const char* helpText =
    "tukej: výuka psaní na stroji všemi deseti v textovém terminálu.\n"
    "\n"
    "Použití: tukej [Z|Y]\n"
    "  Z   klávesnice QWERTZ (výchozí)\n"
    "  Y   klávesnice QWERTY (lekce 12 a 21 si vymění z a y)\n"
    "Rozhoduje jen první písmeno parametru, na velikosti nezáleží.\n"
    "  tukej --help, -h      vypíše tuto nápovědu\n"
    "  tukej --version, -V   vypíše verzi programu\n"
    "  tukej --history       vypíše historii všech lekcí jako tabulku\n"
    "  tukej --history --csv vypíše historii jako CSV pro tabulkový procesor\n"
    "  tukej --forget-history  smaže historii\n"
    "  tukej --exam [Z|Y]    začne opisem na čas (jinak F2 v nabídce)\n"
    "  tukej --grade PŘEDLOHA OPIS [--minutes N] [--penalty P] [--layout Z|Y]\n"
    "        [--json]        ohodnotí opis v souboru podle předlohy (pro učitele)\n"
    "\n"
    "Po spuštění vyberete z nabídky jednu ze 44 lekcí: napište její číslo a Enter.\n"
    "Místo čísla můžete napsat jméno vlastního textového souboru (UTF-8 nebo kódová\n"
    "stránka 852) vzhledem k adresáři, ve kterém jste program spustili, nebo celou\n"
    "cestu. Odpověď, která začíná číslicemi, vybírá lekci: soubor 12-text.txt\n"
    "otevřete jako ./12-text.txt. Prázdná odpověď program ukončí.\n"
    "Okno terminálu musí mít alespoň 80 × 25 znaků.\n"
    "\n"
    "Klávesy v lekci:\n"
    "  písmena a znaky       píšete podle předlohy; při chybě program pípne\n"
    "  Enter                 další řádek; řádek se dvěma a více chybami se opakuje\n"
    "  šipka nahoru, dolů    předchozí nebo další řádek lekce\n"
    "  PgUp, PgDn            předchozí nebo další lekce, bez hodnocení\n"
    "  F6                    metronom v tempu vaší rychlosti zapne, nebo vypne\n"
    "  F7, F8                metronom zpomalí nebo zrychlí o 5 úhozů za minutu\n"
    "  F9                    skryje nebo ukáže klávesnici pod lekcí (okno 80 × 32)\n"
    "  Esc, Ctrl-C, Ctrl-Q, Ctrl-X\n"
    "                        konec lekce a hodnocení; Enter vás pak vrátí do nabídky\n"
    "  F5 v hodnocení        po chybách procvičí chybné znaky slovy z lekce\n"
    "\n"
    "Opis na čas (F2 v nabídce): text, délka 1 až 20 minut a trest za chybu; bez\n"
    "pípání, Backspace opravuje, Esc a Enter ukončí. Hodnotí se po slovech podle\n"
    "české normy, opis na 10 nebo 20 minut i podle státní zkoušky.\n"
    "Rychlost v lekci počítá každý napsaný znak jako jeden úhoz. Hodnocení počítá\n"
    "úhozy podle normy (hrubé úhozy: každý stisk včetně Shiftu a mrtvých kláves;\n"
    "čisté úhozy: hrubé úhozy minus desetinásobek počtu chyb), vždy za minutu.\n"
    "\n"
    "Vestavěné lekce (CVIC1.TXT, CVIC2Z.TXT, CVIC2Y.TXT, CVIC3.TXT) se hledají\n"
    "v adresáři, ve kterém jste program spustili, a potom v adresáři share/tukej\n"
    "vedle adresáře programu (po instalaci balíčku /usr/share/tukej).\n"
    "\n"
    "Proměnná TUKEJ_SOUND: off vypne zvuky, bell pípá zvonkem terminálu; jinak hraje\n"
    "zvuková karta, a bez ní zvonek terminálu.\n"
    "\n"
    "Historie: výsledek každé dokončené lekce, procvičení a vlastního souboru se\n"
    "zapíše do $XDG_STATE_HOME/tukej/history.tsv (jinak ~/.local/state/tukej/).\n"
    "Nabídka pak ukáže poslední lekci a doporučí další. TUKEJ_HISTORY=off historii\n"
    "nevede ani nečte.\n"
    "\n"
    "Podrobný návod: man tukej\n"_cp;

// TUKEJ_VERSION must be defined as a quoted string, because it is joined to its neighbours as a
// literal; a bare number would not compile. There is no _cp here, so the version is printed just
// as it was defined.
constexpr const char* versionText = "tukej " TUKEJ_VERSION "\n";

}  // namespace

// Looks at the first argument alone, so "tukej Y --help" does not ask for the help. The texts
// returned are constants that last as long as the program, and the caller must not free them.
const char* requestedInformation(int argc, const char* const* argv) {
  // Without an argument argv[1] is null, which strcmp must not be given.
  if (argc < 2) return nullptr;
  const char* argument = argv[1];
  if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) return helpText;
  // The comparison is exact and minds the case: -V asks for the version, -v does not.
  if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-V") == 0) return versionText;
  // Also the answer for --history and --grade, which requestedHistoryCommand and gradingRequested
  // recognise from the same argument, so nullptr alone does not mean that the tutor should start.
  return nullptr;
}

}  // namespace tukej

// An article saved from a web page as people have them: UTF-8, a title, one paragraph a line, a
// tab here and there. The first paragraph is 278 characters long, and its 68th character and its
// 255th fall inside words.
#pragma once

#include <string>

namespace tukej::fixtures {

inline const std::string webArticleTitle = "Dobrovolnictví v Česku";

inline const std::string webArticleFirstParagraph =
    "Spolek Zelený les je podle loňského žebříčku 10. největší a 12. nejvíce oceňovaný dobrovolnický "
    "spolek v zemi. Jeho členové sázejí stromky, čistí potoky\ta pořádají přes léto tábory pro děti. "
    "Letos se k nim na jaře přidali také zaměstnanci několika největších organizací a firem.";

// The first paragraph as the lesson shows it, wrapped into lines of at most 67 characters.
inline const std::string webArticleFirstParagraphLines[] = {
    "Spolek Zelený les je podle loňského žebříčku 10. největší a 12.",
    "nejvíce oceňovaný dobrovolnický spolek v zemi. Jeho členové sázejí",
    "stromky, čistí potoky a pořádají přes léto tábory pro děti. Letos",
    "se k nim na jaře přidali také zaměstnanci několika největších",
    "organizací a firem.",
};

inline const std::string webArticle =
    webArticleTitle + "\n" + webArticleFirstParagraph + "\n" +
    "\tNejčastěji jde o pomoc dětem a mládeži: doučování, vedení kroužků, tábory. Je to "
    "práce i zábava; mnoho lidí v ní najde přátele na celý život.\n";

}  // namespace tukej::fixtures

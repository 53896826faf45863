// The about box's texts as the box must show them, byte for byte: the layout captions and the
// four language sets (Polish in Windows-1250, the others in Windows-1252).
#pragma once

#include <array>
#include <string>

#include "Settings.h"

namespace abouttest {

using LineSet = std::array<std::string, 10>;

// Held as std::string rather than a character array so that a literal can be joined to it with +
// in the lines below. It has to stay above the line sets: they are built from it when the program
// starts, and inline variables defined in this order are initialised in this order.
inline const std::string kMail = settings::ContactMail;
// Has to begin with its plus sign, because the German form drops the first character, whatever it
// is, and puts "+ " before the rest: "+45" becomes "+ 45".
inline const std::string kFax = settings::ContactFax;
// The German line writes the number with one blank after its leading plus sign.
inline const std::string kFaxGerman = "+ " + kFax.substr(1);

inline const LineSet kLayoutLines = {
    "Tarnwick is one of Europes biggest producers",
    "of Shareware CD-ROM. We will only make",
    "products of the best quality, and therefore we are",
    "constantly trying to improve our products.",
    "Tarnwick also produce high-quality Multimedia",
    "products, and other CD-ROM products.",
    "If you have any coments or suggestions, you can",
    "contact us via e-mail : " + kMail,
    "or on Fax: " + kFax,
    "Thank you for your support.",
};

// Index 0 is Danish (language 1), then English, German, Polish.
inline const std::array<LineSet, 4> kLanguageLines = {{
    {
        "Tarnwick er en af Europas st\xF8rste producenter",
        "af Shareware CD-ROM. Vi vil kun lave produkter",
        "af den h\xF8jeste kvalitet, og derfor fors\xF8ger vi",
        "hele tiden at forbedre vore produkter.",
        "Tarnwick producerer ogs\xE5 h\xF8j-kvalitets ",
        "Multimedia, samt andre CD-ROM produkter.",
        "Har du nogen kommentarer eller forslag, kan du",
        "kontakte os via e-mail : " + kMail,
        "            eller p\xE5 Fax : " + kFax,
        "Tak for din st\xF8tte",
    },
    {
        "Tarnwick is one of Europes biggest producers",
        "of Shareware CD-ROM. We will only make",
        "products of the best quality, and therefore we are",
        "constantly trying to improve our products.",
        "Tarnwick also produce high-quality Multimedia",
        "products, and other CD-ROM products.",
        "If you have any coments or suggestions, you can",
        "contact us via e-mail : " + kMail + " - ",
        "           or on Fax: " + kFax,
        "Thank you for your support.",
    },
    {
        "Tarnwick ist einer der gr\xF6sste Hersteller der",
        "Europa an Shareware CD-ROM. Wir produzieren nur",
        "Qualit\xE4tsprodukte, und deshalb versuchen wir",
        "immer unsere produkte zu verbesseren",
        "Tarnwick produzieren auch Qualit\xE4ts Multimedia",
        "produkte, und andere produkte f\xFCr CD-ROM",
        "Haben Sie kommentare oder vorschlage, k\xF6nnen Sie",
        "uns \xFC" "ber e-mail : " + kMail,
        "oder auf Fax " + kFaxGerman + " kontakten",
        "Danke f\xFCr ihre Unterst\xFCtzung",
    },
    {
        "Tarnwick jest jednym z najwi\xEAkszych w Europie ",
        "producent\xF3w Shareware`owych CD-ROM\xF3w. Zamierzamy ",
        "produkowa\xE6 tylko p\xB3yty najwy\xBFszej jako\x9C" "ci i dlatego",
        "stale staramy si\xEA ulepsza\xE6 nasze produkty.",
        "Tarnwick wytwarza tak\xBF" "e wysokiej jako\x9C" "ci produkty",
        "multimedialne i inne p\xB3yty CD-ROM. Je\xBF" "eli macie Pa\xF1stwo",
        "jakie\x9C uwagi czy sugestie, mo\xBF" "ecie skontaktowa\xE6",
        "si\xEA z nami za pomoc\xB9 e-mail: " + kMail,
        "lub faxem: " + kFax + " ",
        "Dzi\xEAkujemy za wsp\xF3\xB3prac\xEA.",
    },
}};

}  // namespace abouttest

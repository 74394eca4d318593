/*
 * Holds the text of the built-in practice sentences as two constant tables of equal length, one
 * per language. Neighbouring literals are joined by the compiler, so only a comma ends a sentence:
 * leave one out between two sentences and they merge, while the last entry becomes an empty view.
 * One sentence too many does not compile. The views point at literals, which live as long as the
 * program.
 */
#include "formats/builtin_sentences.h"

namespace tambril {

// Letters and blanks only, with numbers spelled out (FIVE NINE NINE) and no punctuation. A piece
// that continues on the next source line ends in a blank, since joining adds none: without it
// WHETHER and THE would run together as WHETHERTHE.
const std::array<std::string_view, kBuiltInSentenceCount> kEuropeanSentences = {
    "BEFORE CALLING CQ ON A BAND THE OPERATOR SHOULD LISTEN FOR A WHILE AND THEN ASK WHETHER "
    "THE FREQUENCY IS IN USE SO THAT NO OTHER STATION IS DISTURBED",
    "A GOOD TELEGRAPH OPERATOR SENDS WITH EVEN SPACING BETWEEN THE LETTERS AND THE WORDS "
    "BECAUSE A CLEAN RHYTHM IS EASIER TO COPY THAN HIGH SPEED WHEN CONDITIONS ARE NOISY",
    "THE ANTENNA TUNER MATCHES THE IMPEDANCE OF THE FEED LINE TO THE TRANSMITTER SO THAT THE "
    "FINAL AMPLIFIER YIELDS FULL POWER WITH A LOW STANDING WAVE RATIO",
    "WHEN THE BAND IS CROWDED A NARROW FILTER AND A STEADY HAND ON THE TUNING KNOB HELP THE "
    "OPERATOR PICK OUT ONE WEAK SIGNAL FROM MANY LOUD STATIONS ON NEARBY CHANNELS",
    "EVERY CONTACT SHOULD BE ENTERED IN THE LOG WITH THE DATE AND TIME IN UTC THE CALL SIGN "
    "OF THE OTHER STATION THE BAND THE MODE AND THE RST REPORT",
    "THE SELECTIVITY OF A MODERN RECEIVER IS DETERMINED BY SPECIAL FILTERS INTO THE CIRCUITRY",
    "IONOSPHERIC PROPAGATION CHANGES WITH THE TIME OF DAY AND THE SEASON SO THE LOW BANDS "
    "OPEN AT NIGHT WHILE THE HIGH BANDS ARE BEST BY DAY NEAR SUNSPOT MAXIMA",
    "A DIPOLE CUT TO HALF A WAVELENGTH AND RAISED HIGH ABOVE THE GROUND IS A SIMPLE AND "
    "EFFICIENT ANTENNA THAT RADIATES MOST STRONGLY AT RIGHT ANGLES TO THE WIRE AND NEEDS NO "
    "TUNER AT ALL",
    "THE RST REPORT STATES THE READABILITY THE STRENGTH AND THE TONE OF A SIGNAL AND IT MUST "
    "BE HONEST NOT ALWAYS FIVE NINE NINE",
    "A QUARTZ CRYSTAL KEEPS THE OSCILLATOR ON A STABLE FREQUENCY BUT A MODERN TRANSCEIVER "
    "USES A SYNTHESIZER LOCKED TO ONE REFERENCE SO ANY CHANNEL CAN BE TUNED AT ONCE",
};

// Pieces break after ､ and carry no blanks. ﾃﾞ is two characters, six bytes here in UTF-8 and two
// in Shift-JIS, so size() is not the length in kana. Full-width kana would take two bytes each in
// Shift-JIS. The digits in 7ﾒｶﾞ and 60ﾓｼﾞ are not in kJapaneseLetterSet.
const std::array<std::string_view, kBuiltInSentenceCount> kJapaneseSentences = {
    "ﾓｰﾙｽﾌｺﾞｳﾊ､"
    "ﾀﾝﾃﾝﾄﾁﾖｳﾃﾝﾉｸﾐｱﾜｾﾃﾞﾋﾄﾂﾋﾄﾂﾉﾓｼﾞﾔｽｳｼﾞﾔｷｺﾞｳｦｱﾗﾜｼ､"
    "ｿﾉｵﾄｦﾐﾐﾃﾞｷｷﾜｹﾃｽｸﾞﾆﾓｼﾞﾆﾅｵｽｺﾄｺｿｶﾞｼﾞﾕｼﾝﾚﾝｼﾕｳﾃﾞｱﾙ",
    "ﾂｳｼﾝｼﾞﾕﾂﾉﾚﾝｼﾕｳﾊ､"
    "ﾏｲﾆﾁｹｲｿﾞｸｼﾃｵｺﾅｳｺﾄｶﾞﾀｲｾﾂﾃﾞｱﾙ､"
    "ﾏﾀｺｺﾛｦﾍｲｾｲﾆｼﾃ､"
    "ﾀﾝｼﾞｶﾝﾆｼﾕｳﾁﾕｳｼﾃｵｺﾅｳｺﾄﾓﾋﾂﾖｳﾅｺﾄﾃﾞｱﾙ",
    "ｱﾏﾁﾕｱﾑｾﾝﾃﾞｺｳｼﾝｽﾙﾄｷﾊ､"
    "ｼﾞﾌﾞﾝﾉｺｰﾙｻｲﾝｦﾊﾂｷﾘﾄｵｸﾘ､"
    "ｱｲﾃﾉｷﾖｸﾉｼﾝｺﾞｳｦｼﾂｶﾘﾄｷｲﾃｶﾗｵﾁﾂｲﾃｵｳﾄｳｽﾙｺﾄｶﾞﾀｲｾﾂﾃﾞｱﾙ",
    "ｱﾝﾃﾅﾉﾁﾖｳｾｲﾊ､"
    "ﾃﾞﾝﾊﾟｦﾄｵｸﾏﾃﾞﾄﾊﾞｽﾀﾒﾆﾊﾅﾆﾖﾘﾓﾀｲｾﾂﾅｻｷﾞﾖｳﾃﾞｱﾘ､"
    "ﾂﾖｲｶｾﾞﾔｱﾒﾉｱﾄﾆﾊｶﾅﾗｽﾞﾃﾝｹﾝｦｵｺﾅｳﾋﾂﾖｳｶﾞｱﾙ",
    "ﾖﾙﾆﾅﾙﾄ､"
    "7ﾒｶﾞﾍﾙﾂﾀｲﾉﾃﾞﾝﾊﾟﾊﾃﾞﾝﾘｿｳﾆﾊﾝｼﾔｼﾃﾄｵｸﾉｸﾆﾏﾃﾞﾄﾄﾞｷ､"
    "ｶｲｶﾞｲﾉｷﾖｸﾄﾓﾀﾔｽｸｺｳｼﾝｶﾞﾃﾞｷﾙﾖｳﾆﾅﾙﾉﾃﾞｱﾙ",
    "ﾊﾔｸｳﾂﾖﾘﾓ､"
    "ﾀﾀﾞｼｸｷﾚｲﾅﾁﾖｳｼﾃﾞｳﾂｺﾄﾉﾎｳｶﾞ､"
    "ﾖｲｵﾍﾟﾚｰﾀｰﾆﾅﾙﾀﾒﾉﾀｲｾﾂﾅﾀﾞｲｲﾁﾎﾃﾞｱﾙﾄﾑｶｼｶﾗﾖｸｲﾜﾚﾃｲﾙ",
    "ｼﾞﾕｼﾝｼﾀﾌﾞﾝｼﾖｳﾊ､"
    "ｶﾅﾗｽﾞﾃﾓﾄﾉｶﾐﾆｴﾝﾋﾟﾂﾃﾞｶｷﾄﾒﾃｵｲﾃ､"
    "ﾚﾝｼﾕｳｶﾞｵﾜﾂﾀｱﾄﾃﾞﾕﾂｸﾘﾄﾖﾐｶｴｼﾃ､"
    "ﾏﾁｶﾞｲｶﾞﾅｲｶｦﾀｼｶﾒﾙｺﾄ",
    "ｻｲｼﾖﾊﾕﾂｸﾘﾄｼﾀｽﾋﾟｰﾄﾞﾃﾞﾋﾄﾂｽﾞﾂﾓｼﾞｦｵﾎﾞｴ､"
    "ﾐﾐｶﾞﾅﾚﾃｷﾀﾗｽｺｼｽﾞﾂﾊﾔｻｦｱｹﾞﾃ､"
    "1ﾌﾟﾝｶﾝﾆ60ﾓｼﾞｦﾗｸﾗｸﾄｳｹﾄﾚﾙﾖｳﾆﾅﾙﾏﾃﾞ､"
    "ﾏｲﾆﾁｶｶｻｽﾞﾚﾝｼﾕｳｦﾂﾂﾞｹﾙｺﾄｶﾞﾖﾛｼｲ",
    "ｼﾝｺﾞｳｶﾞﾖﾜｸﾃｷｷﾄﾘﾆｸｲﾄｷﾊ､"
    "ｻﾞﾂｵﾝﾆﾏﾄﾞﾜｻﾚｽﾞｵﾁﾂｲﾃ､"
    "ｵﾄﾉﾁﾖｳﾀﾝﾄｱｲﾀﾞﾉﾏﾉﾅｶﾞｻｦｷｷﾜｹﾙﾖｳﾆﾂﾄﾒﾙﾉｶﾞﾅﾆﾖﾘﾀﾞｲｼﾞﾃﾞｱﾙ",
    "ﾂｳｼﾝﾉｵﾜﾘﾆﾊ､"
    "ｱｲﾃﾉｷﾖｸﾆｼﾞﾕｼﾝﾉﾎｳｺｸﾄｶﾝｼﾔﾉｷﾓﾁｦﾃｲﾈｲﾆﾂﾀｴ､"
    "ｻｲｺﾞﾆﾊｱｲｻﾂﾉﾌｺﾞｳｦｵｸﾂﾃｶﾗ､"
    "ｼﾕｳﾊｽｳｦﾊﾅﾚﾃｼｽﾞｶﾆﾑｾﾝｷﾉﾃﾞﾝｹﾞﾝｦｷﾙﾉｶﾞﾖｲ｣",
};

}  // namespace tambril

/* Prints, as C source, the double-byte tables of GBK and Big5 as this machine's
 * iconv (glibc's) decodes them: for each lead byte 0x81-0xFE and trail byte
 * 0x40-0xFE the Unicode code point, 0 where the pair is not a character. The web
 * build compiles them into its iconv (web/CjkIconv.cpp), because Emscripten's C
 * library converts between Unicode forms only; made from the same converter the
 * desktop game uses, the browser reads and writes records byte for byte alike.
 *   cjk_tables > cjk_tables.inc */
#include <iconv.h>
#include <stdio.h>
#include <string.h>

static unsigned decode(iconv_t cd, unsigned char lead, unsigned char trail) {
    char in[2] = {(char)lead, (char)trail}, out[8];
    char *ip = in, *op = out;
    size_t il = 2, ol = sizeof out;
    iconv(cd, NULL, NULL, NULL, NULL);
    if (iconv(cd, &ip, &il, &op, &ol) == (size_t)-1 || il != 0 || sizeof out - ol != 4) return 0;
    const unsigned char *u = (const unsigned char *)out;
    unsigned cp = (unsigned)u[0] << 24 | (unsigned)u[1] << 16 | (unsigned)u[2] << 8 | u[3];
    return cp > 0xFFFF ? 0 : cp;
}

static int table(const char *name, const char *charset) {
    iconv_t cd = iconv_open("UTF-32BE", charset);
    if (cd == (iconv_t)-1) return 1;
    printf("static const unsigned short %s[126 * 191] = {\n", name);
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
            printf("%u,%s", decode(cd, (unsigned char)lead, (unsigned char)trail), (trail & 15) == 15 ? "\n" : "");
        printf("\n");
    }
    printf("};\n");
    iconv_close(cd);
    return 0;
}

int main(void) {
    printf("/* Made by tools/web/cjk_tables.c from this machine's iconv; do not edit. */\n");
    return table("kGbkToUnicode", "GBK") || table("kBig5ToUnicode", "BIG5");
}

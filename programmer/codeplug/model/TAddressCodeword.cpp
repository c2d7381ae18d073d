/*
 * Converts between a capcode and its two codewords; decode tells the long form from the short one
 * by a second word other than 0.
 */
#include "programmer/codeplug/model/TAddressCodeword.h"

uint32_t TAddressCodeword::check(uint32_t information) {
    uint32_t bits = 0;
    for (std::size_t i = 0; i < parity.size(); ++i) {
        if ((information >> i) & 1u) {
            bits ^= parity[i];
        }
    }
    return bits;
}

void TAddressCodeword::encode(uint32_t capcode, uint32_t& word1, uint32_t& word2) {
    uint32_t x1 = 0;
    uint32_t x2 = 0;
    if (capcode >= longThreshold) {
        // For 2101249, t is 32768, so x1 = 1 and x2 = 2097150; decode returns 1 + 32768 + 2068480
        // = 2101249.
        const uint32_t t = capcode - 2068481u;
        x1 = t % 32768u + 1u;
        x2 = 2097151u - t / 32768u;
    } else {
        // x2 stays 0, and its codeword is 0 too.
        x1 = capcode + 32768u;
    }
    word1 = codeword(x1);
    word2 = codeword(x2);
}

int32_t TAddressCodeword::decode(uint32_t word1, uint32_t word2) {
    const uint32_t x1 = word1 & 0x1FFFFFu;
    // Unsigned arithmetic wraps modulo 2^32 as the format wants; the check bits of word2
    // drop out of the product.
    const uint32_t c = word2 != 0 ? x1 + (2097151u - word2) * 32768u + 2068480u : x1 - 32768u;
    return static_cast<int32_t>(c);
}

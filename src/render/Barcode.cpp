#include "render/Barcode.h"

#include <zint.h>

#include <memory>

namespace velmora {
namespace {
struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

bool printableAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126) return false;
    return !text.isEmpty();
}
} // namespace

std::optional<Code128> code128(const QString &text)
{
    if (!printableAscii(text)) return std::nullopt;
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) return std::nullopt;
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = DATA_MODE;
    symbol->show_hrt = 0; // the card prints the number in its own type
    const QByteArray data = text.toLatin1();
    if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                          int(data.size()), 0) >= ZINT_ERROR)
        return std::nullopt;
    const zint_vector *vector = symbol->vector;
    if (!vector || symbol->width <= 0 || vector->width <= 0 || vector->height <= 0) return std::nullopt;

    // The vector's units per module depend on the library's scale conventions, which have changed
    // between its versions; the symbol's width in modules does not.
    const qreal unitsPerModule = qreal(vector->width) / symbol->width;
    Code128 code{.modules = symbol->width};
    for (const zint_vector_rect *r = vector->rectangles; r; r = r->next)
        code.bars.append(QRectF(r->x / unitsPerModule, r->y / vector->height, r->width / unitsPerModule,
                                r->height / vector->height));
    if (code.bars.isEmpty()) return std::nullopt;
    return code;
}

} // namespace velmora

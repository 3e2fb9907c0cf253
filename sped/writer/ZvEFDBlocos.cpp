/*
 * Turns enumeration ordinals into the text of fields and gives block writers their common tallies,
 * opening and closing lines and period check. Outside their range the converters differ: some
 * answer empty, some a plain number, and some raise, so the choice of converter decides how a bad
 * ordinal shows up. In the block base, counts come from the lines accepted so far, which is why
 * counting and closing follow the writing of the registers. The opening line also resets the list
 * of period messages already given.
 */
#include "sped/writer/ZvEFDBlocos.h"

#include <QtCore/QDate>

namespace zv::sped {

// The bound is vl020 itself, so a value added after it in the enumeration gives an empty field
// until the bound moves too.
QString TextoCOD_VER(int ordinal) {
    if (ordinal < 0 || ordinal > vl020) return QString();
    return QStringLiteral("%1").arg(ordinal + 1, 3, 10, QLatin1Char('0'));
}

QString TextoIND_PERFIL(int ordinal) {
    if (ordinal < 0 || ordinal > 3) return QString();
    return QString(QChar(char16_t(u'A' + ordinal)));
}

QString TextoOrdinal(int ordinal) { return QString::number(ordinal); }

QString TextoOrdinalMaisUm(int ordinal) { return QString::number(ordinal + 1); }

// The range 0 to 99 is built by hand without formatting: 7 gives '0' and '7'. QString copies the
// two characters, so the local array may go. Other values are padded but never cut, so 123 stays
// "123".
QString TextoDoisDigitos(int ordinal) {
    if (ordinal >= 0 && ordinal < 100) {
        const char16_t digitos[2] = {char16_t(u'0' + ordinal / 10), char16_t(u'0' + ordinal % 10)};
        return QString(reinterpret_cast<const QChar *>(digitos), 2);
    }
    return QStringLiteral("%1").arg(ordinal, 2, 10, QLatin1Char('0'));
}

QString TextoDoisDigitosOuVazio(int ordinal) { return ordinal == 0 ? QString() : TextoDoisDigitos(ordinal); }

QString TextoTIPO_MOV(int ordinal) {
    // The position is the ordinal; the bound 8 below must follow the size of this table.
    static const char *const kCodigos[] = {"SI", "IM", "IA", "CI", "MC", "BA", "AT", "PE", "OT"};
    if (ordinal < 0 || ordinal > 8) return QString();
    return QString::fromLatin1(kCodigos[ordinal]);
}

QString TextoZeroUmDoisNove(int ordinal) {
    if (ordinal < 0 || ordinal > 3) return QString();
    // 0, 1 and 2 stand for themselves and 3 becomes "9".
    return QString::number(ordinal == 3 ? 9 : ordinal);
}

QString TextoZeroUmDois(int ordinal) {
    if (ordinal < 0 || ordinal > 2) return QString();
    return QString::number(ordinal);
}

QString TextoOPER_C105(int ordinal) { return TextoZeroUmDois(ordinal); }

QString TextoMotivoC176(int ordinal) {
    // 0, 7 and 8 fall through to the empty text.
    if ((ordinal >= 1 && ordinal <= 6) || ordinal == 9) return QString::number(ordinal);
    return QString();
}

int ValorTipoLigacao(int ordinal) { return ordinal >= 1 && ordinal <= 3 ? ordinal : 0; }

QString TextoFinalidadeEmissao(int ordinal) {
    if (ordinal < 0 || ordinal > 3)
        throw EZvSPEDFiscalException(
            QStringLiteral("TZvFinalidadeEmissaoDocumentoEletronico com valor inválido."));
    return ordinal == 0 ? QString() : QString::number(ordinal);
}

int ValorIndicadorDestinatario(int ordinal) {
    switch (ordinal) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 9;
    default:
        throw EZvSPEDFiscalException(QStringLiteral("TZvIndicadorDestinatarioAcessante com valor inválido."));
    }
}

QString TextoFinEmissaoFatura(int ordinal) {
    switch (ordinal) {
    case 0: return QString();
    // The codes do not follow the ordinals: fefNormal is "0", a filled field, while only ordinal 0
    // leaves it empty.
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("3");
    case 3: return QStringLiteral("4");
    default:
        throw EZvSPEDFiscalException(QStringLiteral("TZvFinEmissaoFaturaEletronica com valor inválido"));
    }
}

int ConverterTipoItem(const QString &texto) {
    // Tested before the number is read, because "99" is ordinal 11 here; "07" simply becomes 7.
    if (texto == u"99") return tiOutras;
    bool ok = false;
    const int valor = texto.toInt(&ok);
    return ok ? valor : 0;
}

QString TextoTipoItem(int ordinal) { return ordinal == tiOutras ? QStringLiteral("99") : TextoDoisDigitos(ordinal); }

void ErroRegistroSemPai(const char *filho, const char *pai) {
    // The text names the parent twice, and the single second argument fills both %2 places.
    const QString mensagem =
        QStringLiteral("O registro %1 deve ser filho do registro %2, e não existe nenhum %2 pai!")
            .arg(QLatin1String(filho), QLatin1String(pai));
    throw std::runtime_error(mensagem.toStdString());
}

// Covers the opening register alone; a block with detail registers overrides it, as block K does.
void TBlocoEFD::ContarRegistros(TZvContagem9900 &contagem) const {
    const QString abertura = Bloco() + QStringLiteral("001");
    contagem.AdicionarSeMaiorQueZero(abertura, LinhasDoRegistro(abertura));
}

void TBlocoEFD::ContarLinhas(TZvContagem9900 &contagem, std::initializer_list<const char *> registros) const {
    for (const char *registro : registros) {
        const QString codigo = QLatin1String(registro);
        contagem.AdicionarSeMaiorQueZero(codigo, LinhasDoRegistro(codigo));
    }
}

bool TBlocoEFD::RegistroNoPeriodo(const char *registro, int desdeAno, bool preenchido) {
    // Asked for every record: the year is worked out once per start date of the block.
    if (DT_INI != m_inicioDoAno) {
        // The cache starts at -1, so even a start date of 0 is worked out on the first call.
        m_inicioDoAno = DT_INI;
        m_anoInicio = DataDeDias(DT_INI).year();
    }
    if (m_anoInicio >= desdeAno) return true;
    // An earlier period: an empty list, the usual case, costs nothing more.
    if (!preenchido) return false;
    const QDate inicio = DataDeDias(DT_INI);
    const QString codigo = QLatin1String(registro);
    // Asked again for further parents, the same code stays silent after its first message.
    if (!m_foraDoPeriodo.contains(codigo)) {
        m_foraDoPeriodo << codigo;
        NotificarErro(QStringLiteral("(%1-%2) O registro %2 só existe a partir de 01/01/%3 e não foi gerado para o "
                                     "período iniciado em %4!")
                          .arg(Bloco(), codigo, QString::number(desdeAno), inicio.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    return false;
}

void TBlocoEFD::EscreverLinhaAbertura() {
    m_foraDoPeriodo.clear();
    AdicionarLinha(CampoTexto(Bloco() + QStringLiteral("001")) + CampoInteiro(RegistroAbertura().IND_MOV), true);
}

// Stores the count in the closing record and returns it: 9 accepted lines give 10.
int TBlocoEFD::LinhasDoEncerramento() {
    // Whatever the write events added or dropped is already in the tally.
    return QuantidadeLinhas() = LinhasAceitas() + 1;
}

void TBlocoEFD::WriteEncerramento() {
    AdicionarLinha(CampoTexto(Bloco() + QStringLiteral("990")) + CampoInteiro(LinhasDoEncerramento()), true);
}

}  // namespace zv::sped

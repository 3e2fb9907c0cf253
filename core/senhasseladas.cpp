#include "core/senhasseladas.h"

#include "core/tabelasmaquina.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/buscaexata.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "platform/cripto/cofre.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace zv {

namespace {

// A seal is bound to its table and column, and in a table whose rows are different people or
// companies to its row too (ZVS3). Seals of earlier versions (ZVS1 bound to nothing, ZVS2 bound to
// a column only where the rows are people or companies) open only for the one pass that seals
// them again where they stand (ResselarSelosAntigos); pasted anywhere after it, they open nowhere.
const QString PrefixoLinha = QStringLiteral("ZVS3:");
const QString Prefixo = QStringLiteral("ZVS2:");
const QString PrefixoAntigo = QStringLiteral("ZVS1:");
constexpr int TamanhoColunaSenha = 255;

// The name a settings table has in the database: a per-machine table by this machine's name.
QString TabelaFisica(const ColunaSelada &c) {
    const QString maquina = NomeTabelaMaquina(QLatin1String(c.tabela));
    return (maquina.isEmpty() ? QString::fromLatin1(c.tabela) : maquina).toLower();
}

QString NomeChave() { return QFileInfo(ArquivoChaveSenhas()).fileName(); }

// Where a seal belongs: table and column in lower case, a per-machine table by its base name
// (the same setting of another station).
QByteArray Lugar(const QString &tabela, const QString &coluna) {
    QString base = tabela.toLower();
    for (const ColunaSelada &c : ColunasSeladas())
        if (base == TabelaFisica(c)) base = QString::fromLatin1(c.tabela).toLower();
    return "zelvar:" + base.toUtf8() + '.' + coluna.toLower().toUtf8();
}

// The prefix a seal of the table is written with now.
const QString &PrefixoDaTabela(const QString &tabela) {
    return ChaveLinhaSelo(tabela).isEmpty() ? Prefixo : PrefixoLinha;
}

bool LerChaveDoDisco(QByteArray &chave, QString &erro) {
    const QString arquivo = ArquivoChaveSenhas();
    QByteArray texto;
    QString motivo;
    if (!LerArquivoReservado(arquivo, Reserva::LeituraEEscrita, texto, &motivo, 4096)) {
        erro = motivo + QStringLiteral(" e foi ignorado");
        return false;
    }
    chave = QByteArray::fromHex(texto.trimmed());
    if (chave.size() != cripto::TamanhoChaveCofre) {
        erro = QStringLiteral("o arquivo ") + arquivo + QStringLiteral(" não contém uma chave válida");
        return false;
    }
    return true;
}

// The station's key; `criar` makes one when there is none.
bool ChaveSenhas(bool criar, QByteArray &chave, QString &erro) {
    const QString arquivo = ArquivoChaveSenhas();
    if (!QFileInfo::exists(arquivo)) {
        if (!criar) {
            erro = QStringLiteral("esta estação não tem o arquivo ") + NomeChave() +
                   QStringLiteral(" com que as senhas da empresa são cifradas; copie-o da estação onde a configuração "
                                  "do e-mail foi gravada para a pasta do sistema desta, com o mesmo dono e modo 0600");
            return false;
        }
        const QByteArray nova = cripto::NovaChaveCofre();
        // Never over a key made meanwhile (another save on this station): the one on the disk
        // is the one every seal must use.
        const ResultadoExclusivo r =
            nova.isEmpty() ? ResultadoExclusivo::Falhou : GravarArquivoExclusivo(arquivo, nova.toHex() + '\n', 0600);
        if (r == ResultadoExclusivo::Falhou) {
            erro = QStringLiteral("não foi possível gravar o arquivo ") + arquivo;
            return false;
        }
        if (r == ResultadoExclusivo::Gravado) {
            chave = nova;
            return true;
        }
    }
    return LerChaveDoDisco(chave, erro);
}

// Opens a stored value; `antigaAceita`: the pass that seals again, where they stand, the seals of
// earlier versions, which open nowhere else.
bool AbrirGuardada(const QString &guardada, const QString &tabela, const QString &coluna, const QString &linha,
                   bool antigaAceita, QString &senha, QString &erro) {
    if (!SenhaSelada(guardada)) {
        senha = guardada;
        return true;
    }
    const bool antiga = guardada.startsWith(PrefixoAntigo), daLinha = guardada.startsWith(PrefixoLinha);
    if (!antigaAceita && !SeloAtual(guardada, tabela)) {
        erro = QStringLiteral("a senha guardada é de uma versão anterior e não é aberta aqui; grave a senha de novo");
        return false;
    }
    if (daLinha && linha.isEmpty()) {
        erro = QStringLiteral("a senha guardada pertence a uma linha que não foi informada");
        return false;
    }
    QByteArray chave, claro;
    if (!ChaveSenhas(false, chave, erro)) return false;
    const QByteArray lugar = antiga ? QByteArray() : daLinha ? Lugar(tabela, coluna) + '#' + linha.toUtf8()
                                                             : Lugar(tabela, coluna);
    if (!cripto::Abrir(chave, QByteArray::fromBase64(guardada.mid(Prefixo.size()).toLatin1()), claro, erro, lugar)) {
        erro = QStringLiteral("a senha guardada não pôde ser aberta com o arquivo ") + NomeChave() +
               QStringLiteral(" desta estação (") + erro +
               QStringLiteral("); copie o arquivo da estação onde a senha foi gravada, ou grave a senha de novo");
        return false;
    }
    senha = QString::fromUtf8(claro);
    return true;
}

// Whether any password of the company is already sealed: then a key exists on some station,
// and one made here would seal what no other station opens.
bool EmpresaTemSenhasSeladas(ConexaoBanco &rede, bool &tem, QString &erro) {
    QList<std::pair<ConexaoBanco *, QString>> consultas{
        {&rede, QStringLiteral("select 1 from configgeral where senha like 'ZVS_:%' limit 1")}};
    for (const QString &coluna : ColunasSenhaUsuario())
        consultas.append({&rede, QStringLiteral("select 1 from vendedor where ") + coluna +
                                     QStringLiteral(" like 'ZVS_:%' limit 1")});
    for (const ColunaSelada &c : ColunasSeladas()) {
        const QString tabela = TabelaFisica(c);
        ConexaoBanco *conexao = QLatin1String(c.tipo) == QLatin1String("rede") ? &rede : ConexaoPorTipo(QLatin1String(c.tipo));
        if (!tabela.isEmpty() && conexao && conexao->Conectar())
            consultas.append({conexao, QStringLiteral("select 1 from ") + tabela + QStringLiteral(" where ") +
                                           QLatin1String(c.coluna) + QStringLiteral(" like 'ZVS_:%' limit 1")});
    }
    tem = false;
    for (const auto &[conexao, sql] : consultas) {
        QSqlQuery q(conexao->BancoSql());
        if (!q.exec(sql)) {
            // A table or column an older catalogue lacks holds nothing sealed.
            const QString codigo = q.lastError().nativeErrorCode();
            if (codigo == QLatin1String("1054") || codigo == QLatin1String("1146")) continue;
            erro = q.lastError().databaseText();
            return false;
        }
        if (q.next()) return tem = true;
    }
    return true;
}

}  // namespace

// The company's key on this station; made here only when the company has none at all (its
// first explicit save of the e-mail settings).
bool ChaveDaEmpresa(ConexaoBanco &conexao, QByteArray &chave, QString &erro) {
    if (TemChaveSenhas()) return ChaveSenhas(false, chave, erro);
    bool tem = false;
    if (!EmpresaTemSenhasSeladas(conexao, tem, erro)) return false;
    return ChaveSenhas(!tem, chave, erro);
}

// The database, with the password column wide enough for a sealed password.
bool ColunaParaSelo(ConexaoBanco &conexao, const QString &tabela, const QString &coluna, QString &erro) {
    if (!conexao.Conectar()) {
        erro = QStringLiteral("sem conexão com o banco de dados");
        return false;
    }
    if (!GarantirTamanhoColuna(conexao, tabela, coluna, TamanhoColunaSenha)) {
        erro = QStringLiteral("a coluna ") + coluna + QStringLiteral(" da tabela ") + tabela +
               QStringLiteral(" não pôde ser alargada para guardar a senha cifrada; nada foi alterado");
        return false;
    }
    return true;
}

// One statement in strict mode: a value the column cannot hold whole is refused, never cut.
bool ExecutarEstrito(QSqlQuery &q, const QString &sql, const QStringList &valores, QString &erro) {
    q.prepare(QStringLiteral("set statement sql_mode='STRICT_ALL_TABLES' for ") + sql);
    for (const QString &v : valores) q.addBindValue(v);
    if (!q.exec()) {
        erro = q.lastError().databaseText();
        return false;
    }
    return true;
}

QString ArquivoChaveSenhas() { return PastaInicial() + QStringLiteral("/chavesenhas.key"); }

bool TemChaveSenhas() { return QFileInfo::exists(ArquivoChaveSenhas()); }

bool SenhaSelada(const QString &guardada) {
    return guardada.startsWith(PrefixoLinha) || guardada.startsWith(Prefixo) || guardada.startsWith(PrefixoAntigo);
}
bool SeloAtual(const QString &guardada, const QString &tabela) { return guardada.startsWith(PrefixoDaTabela(tabela)); }

QString ChaveLinhaSelo(const QString &tabela) {
    const QString t = tabela.toLower();
    if (t == QLatin1String("vendedor")) return QStringLiteral("id_vendedor");
    if (t == QLatin1String("empresa") || t == QLatin1String("configfiscal")) return QStringLiteral("id_empresa");
    return QString();
}

bool SelarSenha(const QString &senha, bool criarChave, const QString &tabela, const QString &coluna, QString &guardada,
                QString &erro, const QString &linha) {
    if (senha.isEmpty()) {
        guardada.clear();
        return true;
    }
    const bool daLinha = !ChaveLinhaSelo(tabela).isEmpty();
    if (daLinha && linha.isEmpty()) {
        erro = QStringLiteral("a senha não pôde ser cifrada: falta a linha (") + ChaveLinhaSelo(tabela) +
               QStringLiteral(") a que ela pertence");
        return false;
    }
    QByteArray chave, selado;
    if (!ChaveSenhas(criarChave, chave, erro) ||
        !cripto::Selar(chave, senha.toUtf8(), selado, erro,
                       daLinha ? Lugar(tabela, coluna) + '#' + linha.toUtf8() : Lugar(tabela, coluna)))
        return false;
    guardada = PrefixoDaTabela(tabela) + QString::fromLatin1(selado.toBase64());
    return true;
}

bool AbrirSenha(const QString &guardada, const QString &tabela, const QString &coluna, QString &senha, QString &erro,
                const QString &linha) {
    return AbrirGuardada(guardada, tabela, coluna, linha, false, senha, erro);
}

namespace {

// What a pass over a column seals again: passwords still in clear, or seals of earlier versions.
enum class Quais { EmClaro, Antigos };

// Seals of earlier versions this station's key opened, and those it did not.
struct ContagemAntigos {
    int abertos = 0, fechados = 0;
};

bool SelarColuna(ConexaoBanco &conexao, const QString &tabela, const QString &coluna, const QString &chave, Quais quais,
                 QString &erro, ContagemAntigos *contagem = nullptr) {
    if (!TemChaveSenhas()) return true;  // the station that has the key does it
    if (!ColunaParaSelo(conexao, tabela, coluna, erro)) return false;
    const QString onde = quais == Quais::EmClaro
                             ? QStringLiteral(" where ") + coluna + QStringLiteral("<>'' and ") + coluna +
                                   QStringLiteral(" not like 'ZVS_:%'")
                             : QStringLiteral(" where ") + coluna + QStringLiteral(" like 'ZVS_:%' and ") + coluna +
                                   QStringLiteral(" not like '") + PrefixoDaTabela(tabela) + QStringLiteral("%'");
    const QString chaveLinha = ChaveLinhaSelo(tabela);
    // Rows locked from the read to the write: no other station's new password is overwritten,
    // and the clear text never goes into a statement.
    return ExecutaTransacao(&conexao, [&] {
        QSqlQuery q(conexao.BancoSql());
        if (!q.exec(QStringLiteral("select ") + chave + QLatin1Char(',') + coluna + QLatin1Char(',') +
                    (chaveLinha.isEmpty() ? QStringLiteral("''") : chaveLinha) + QStringLiteral(" from ") + tabela +
                    onde + QStringLiteral(" for update"))) {
            erro = q.lastError().databaseText();
            return false;
        }
        struct Linha {
            QString id, guardada, linha;
        };
        QList<Linha> linhas;
        while (q.next()) linhas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
        for (const auto &[id, guardada, linha] : linhas) {
            QString clara, selada, motivo;
            if (quais == Quais::Antigos &&
                ((!chaveLinha.isEmpty() && linha.trimmed().isEmpty()) ||
                 !AbrirGuardada(guardada, tabela, coluna, linha, true, clara, motivo))) {
                // Left as it is, opening nowhere: its password is typed again.
                if (contagem) ++contagem->fechados;
                qWarning("zelvar: a senha antiga de %s.%s (registro %s) não pôde ser aberta e não foi cifrada de novo",
                         qPrintable(tabela), qPrintable(coluna), qPrintable(id));
                continue;
            }
            if (quais == Quais::Antigos && contagem) ++contagem->abertos;
            QSqlQuery u(conexao.BancoSql());
            if ((quais == Quais::EmClaro && !AbrirGuardada(guardada, tabela, coluna, linha, false, clara, erro)) ||
                !SelarSenha(clara, false, tabela, coluna, selada, erro, linha) ||
                !ExecutarEstrito(u, QStringLiteral("update ") + tabela + QStringLiteral(" set ") + coluna +
                                        QStringLiteral("=? where ") + chave + QStringLiteral("=?"),
                                 {selada, id}, erro))
                return false;
        }
        return true;
    });
}

// The sealed columns of the database of a kind ("rede", "local"): table as named there, column.
QList<std::pair<QString, QString>> ColunasDoTipo(const QString &tipo) {
    QList<std::pair<QString, QString>> colunas;
    if (tipo == QLatin1String("rede")) {
        colunas.append({QStringLiteral("configgeral"), QStringLiteral("senha")});
        for (const QString &c : ColunasSenhaUsuario()) colunas.append({QStringLiteral("vendedor"), c});
    }
    for (const ColunaSelada &c : ColunasSeladas())
        if (QLatin1String(c.tipo) == tipo && !TabelaFisica(c).isEmpty())
            colunas.append({TabelaFisica(c), QString::fromLatin1(c.coluna)});
    return colunas;
}

// Each database keeps, once its seals of earlier versions have been sealed again, a row of its kind here.
const QString TabelaSelosAntigos = QStringLiteral("selosresselados");

}  // namespace

bool SelarColunaSenha(ConexaoBanco &conexao, const QString &tabela, const QString &coluna, const QString &chave,
                      QString &erro) {
    return SelarColuna(conexao, tabela, coluna, chave, Quais::EmClaro, erro);
}

bool SelarSenhaDigitada(ConexaoBanco &conexao, const QString &tabela, const QString &coluna, const QString &senha,
                        QString &guardada, QString &erro, const QString &linha) {
    if (senha.isEmpty()) {
        guardada.clear();
        return true;
    }
    // Never a key of its own: a second key on one company seals what the others cannot open.
    return ColunaParaSelo(conexao, tabela, coluna, erro) &&
           SelarSenha(senha, false, tabela, coluna, guardada, erro, linha);
}

const QStringList &ColunasSenhaUsuario() {
    static const QStringList colunas{QStringLiteral("emailsenha"), QStringLiteral("senharede"),
                                     QStringLiteral("farmaciasenha")};
    return colunas;
}

void SelarSenhasUsuarios(ConexaoBanco &conexao) {
    if (!TemChaveSenhas()) return;
    for (const QString &coluna : ColunasSenhaUsuario()) {
        // Only a column that still holds a clear password costs a unit (and maybe a widening).
        QSqlQuery q(conexao.BancoSql());
        if (!q.exec(QStringLiteral("select 1 from vendedor where ") + coluna + QStringLiteral("<>'' and ") + coluna +
                    QStringLiteral(" not like 'ZVS_:%' limit 1")) ||
            !q.next())
            continue;
        QString erro;
        SelarColunaSenha(conexao, QStringLiteral("vendedor"), coluna, QStringLiteral("recno"), erro);
    }
}

void ResselarSelosAntigos(ConexaoBanco &rede) {
    for (const QString &tipo : {QStringLiteral("rede"), QStringLiteral("local")}) {
        ConexaoBanco *conexao = tipo == QLatin1String("rede") ? &rede : ConexaoPorTipo(tipo);
        if (!conexao || !conexao->Conectar()) continue;
        QSqlQuery q(conexao->BancoSql());
        if (!q.exec(QStringLiteral("create table if not exists ") + TabelaSelosAntigos +
                    QStringLiteral(" (tipo varchar(10) not null primary key)")) ||
            !q.exec(QStringLiteral("select 1 from ") + TabelaSelosAntigos + QStringLiteral(" where tipo=") + ColocarAspas(tipo))) {
            qWarning("zelvar: as senhas antigas não foram cifradas de novo: %s", qPrintable(q.lastError().databaseText()));
            continue;
        }
        if (q.next()) continue;  // done once already: what is old now opens nowhere
        bool pronto = true;
        ContagemAntigos contagem;
        for (const auto &[tabela, coluna] : ColunasDoTipo(tipo)) {
            QSqlQuery a(conexao->BancoSql());
            if (!a.exec(QStringLiteral("select 1 from ") + tabela + QStringLiteral(" where ") + coluna +
                        QStringLiteral(" like 'ZVS_:%' and ") + coluna + QStringLiteral(" not like '") +
                        PrefixoDaTabela(tabela) + QStringLiteral("%' limit 1"))) {
                // A table or column an older catalogue lacks holds nothing sealed.
                const QString codigo = a.lastError().nativeErrorCode();
                if (codigo != QLatin1String("1054") && codigo != QLatin1String("1146")) pronto = false;
                continue;
            }
            if (!a.next()) continue;
            // Only a station with the company's key can; until one starts, they open nowhere.
            QString erro;
            if (!TemChaveSenhas()) {
                pronto = false;
            } else if (!SelarColuna(*conexao, tabela, coluna, QStringLiteral("recno"), Quais::Antigos, erro,
                                    &contagem)) {
                pronto = false;
                qWarning("zelvar: as senhas antigas de %s.%s não foram cifradas de novo: %s", qPrintable(tabela),
                         qPrintable(coluna), qPrintable(erro));
            }
        }
        // A key that opened none of them is not the one they were sealed with: the start of a
        // station with the company's key does it.
        if (contagem.fechados > 0 && contagem.abertos == 0) pronto = false;
        if (pronto && !q.exec(QStringLiteral("insert ignore into ") + TabelaSelosAntigos + QStringLiteral(" (tipo) values ('") +
                              tipo + QStringLiteral("')")))
            qWarning("zelvar: %s", qPrintable(q.lastError().databaseText()));
    }
}

std::span<const ColunaSelada> ColunasSeladas() {
    static const ColunaSelada colunas[] = {
        {"configgrl", "SenhaFTP", "local"},          {"configgrl", "SenhaProvedor", "local"},
        {"configmaroki", "FTPSenha", "rede"},        {"configmaroki", "FTPSenhaCliente", "rede"},
        {"configmaroki", "FTPSenhaFinanceiro", "rede"}, {"configmaroki", "Pop3Senha", "rede"},
        {"configmaroki", "SmtpSenha", "rede"},       {"configfiscal", "senha", "rede"},
        {"webservidor", "MySqlSenha", "rede"},       {"empresa", "NfceToken", "rede"},
        {"empresa", "NfceCSC", "rede"},          {"empresa", "ifood_pass", "rede"},
        {"empresa", "farmaciasenha", "rede"},    {"dadosftp", "FtpSenha", "rede"},
        {"configgrl", "MarokiSenha", "local"},   {"configgrl", "FormaPagamentoSenha", "local"},
    };
    return colunas;
}

QString TipoColunaSelada(const QString &tabela, const QString &coluna) {
    for (const ColunaSelada &c : ColunasSeladas())
        if (coluna.compare(QLatin1String(c.coluna), Qt::CaseInsensitive) == 0 &&
            tabela.compare(TabelaFisica(c), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.tipo);
    return QString();
}

QString SenhaParaUso(const QString &guardada, const QString &tabela, const QString &coluna, const QString &linha) {
    QString senha, erro;
    if (AbrirSenha(guardada, tabela, coluna, senha, erro, linha)) return senha;
    qWarning("zelvar: a senha de %s não pôde ser aberta: %s", qPrintable(coluna), qPrintable(erro));
    return QString();
}

}  // namespace zv

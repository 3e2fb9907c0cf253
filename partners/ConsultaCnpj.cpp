/*
 * Looks up a company by its CNPJ over HTTPS and offers the answer to a register's row. The path
 * runs one way: ConsultarCnpj builds the address, Baixar fetches the body, LerRespostaCnpj turns
 * the JSON into a RespostaCnpj, and the form shows it. An accepted answer is kept in m_resposta
 * with m_respondeu set; once the dialog closes, ConsultarCnpjCadastro uses the two to call
 * CopiarRespostaCnpj, which edits the row without posting it. The request is synchronous, so the
 * form waits while it runs.
 */
#include "partners/ConsultaCnpj.h"

#include "core/avisos.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "database/funcoessql.h"
#include "partners/RegrasCliente.h"
#include "platform/sql/dataset.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace zv {

namespace {

// A click or the focus put the cursor where the mask is still blank: typing then fills the
// mask from its first free digit instead of running past its end and losing digits.
class CursorNaMascara : public QObject {
public:
    using QObject::QObject;
    // The filter sees the event before the line edit does, so the correction waits for the next
    // turn of the event loop, when the edit has already placed its cursor. Passing the edit as
    // context drops the call if the edit is destroyed first. Returning false lets the event go on.
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        auto *e = qobject_cast<QLineEdit *>(objeto);
        if (e && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::MouseButtonRelease))
            QTimer::singleShot(0, e, [e] {
                if (e->hasSelectedText()) return;  // typing replaces the selection from its start
                // With 12______/____-__ shown, a click at position 10 is taken back to position 2.
                const qsizetype livre = e->displayText().indexOf(QLatin1Char('_'));
                if (livre >= 0 && e->cursorPosition() > livre) e->setCursorPosition(int(livre));
            });
        return false;
    }
};

const QString AtencaoMaiusculas = QStringLiteral("ATENÇÃO");

// A text of the answer fit for a field: printable characters only, at most `maximo` long.
QString Limpo(const QString &texto, int maximo) {
    QString r;
    for (QChar c : texto)
        if (c.isPrint()) r += c;
    // Trimming comes before the cut, so leading blanks do not use up the length.
    return r.trimmed().left(maximo);
}

// Write callback for libcurl, which may deliver the body in several pieces. Returning a count
// other than the bytes offered makes curl_easy_perform fail, so a body that would pass 1 MiB ends
// as an error and not as a truncated answer.
size_t Acumular(char *dados, size_t tamanho, size_t n, void *destino) {
    auto *corpo = static_cast<QByteArray *>(destino);
    if (corpo->size() + qsizetype(tamanho * n) > 1024 * 1024) return 0;  // no answer is this large
    corpo->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

// GET over HTTPS with the certificate and host verified; false with the reason.
bool Baixar(const QString &url, QByteArray &corpo, QString &erro) {
    // With no service address set, url holds just the path and stops here, before any connection.
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        erro = QStringLiteral("o endereço do serviço de consulta de CNPJ não está configurado (https://...)");
        return false;
    }
    CURL *e = curl_easy_init();
    if (!e) {
        erro = QStringLiteral("falha ao iniciar a conexão");
        return false;
    }
    char mensagem[CURL_ERROR_SIZE] = {0};
    const QByteArray u = url.toUtf8(), ca = CertificadosServicoCnpj().toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, u.constData());
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, mensagem);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are followed, but one leading to plain http fails the transfer.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    // With no file given, libcurl keeps its default certificate store.
    if (!ca.isEmpty()) curl_easy_setopt(e, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 15L);
    // The 30 seconds cover the whole transfer, including the up to 15 spent connecting.
    curl_easy_setopt(e, CURLOPT_TIMEOUT, 30L);
    // An HTTP status of 400 or above becomes a failure, so an error page does not reach the JSON
    // reader.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Acumular);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &corpo);
    const CURLcode r = curl_easy_perform(e);
    curl_easy_cleanup(e);
    if (r == CURLE_OK) return true;
    erro = QString::fromUtf8(*mensagem ? mensagem : curl_easy_strerror(r));
    return false;
}
}  // namespace

QString &EnderecoServicoCnpj() {
    // The variable is read on the first call only; the reference returned lets a caller change the
    // address used by later queries.
    static QString endereco = qEnvironmentVariable("ZV_CNPJ_SERVICO");
    return endereco;
}

QString &CertificadosServicoCnpj() {
    static QString arquivo = qEnvironmentVariable("ZV_CNPJ_CA");
    return arquivo;
}

// Resets r first, so nothing of an earlier answer survives. True means no more than that the body
// was a JSON object: the caller still has to test status.
bool LerRespostaCnpj(const QByteArray &corpo, RespostaCnpj &r, QString &erro) {
    r = RespostaCnpj();
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next test refuses it along with arrays and plain values.
    const nlohmann::json j = nlohmann::json::parse(corpo.constData(), corpo.constData() + corpo.size(), nullptr, false);
    if (!j.is_object()) {
        erro = QStringLiteral("resposta inválida do serviço");
        return false;
    }
    auto texto = [&j](const char *chave, int maximo) {
        const auto it = j.find(chave);
        // A missing key, a null or a number reads as empty text; get would throw on a value that
        // is not a string.
        if (it == j.end() || !it->is_string()) return QString();
        return Limpo(QString::fromStdString(it->get<std::string>()), maximo);
    };
    r.status = texto("status", 20);
    r.message = texto("message", 200);
    r.tipo = texto("tipo", 30);
    r.nome = texto("nome", 60);
    r.data_situacao = texto("data_situacao", 10);
    r.fantasia = texto("fantasia", 60);
    r.logradouro = texto("logradouro", 60);
    r.numero = texto("numero", 10);
    r.complemento = texto("complemento", 50);
    r.bairro = texto("bairro", 30);
    r.municipio = texto("municipio", 30);
    r.uf = texto("uf", 2).toUpper();
    for (QChar c : r.uf)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) r.uf.clear();
    r.cep = texto("cep", 12);
    for (QChar c : r.cep)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-')) r.cep.clear();
    r.situacao = texto("situacao", 30);
    return true;
}

void CopiarRespostaCnpj(const RespostaCnpj &r, sql::Dataset &ds, const QString &tabela) {
    // An answer without a street leaves the row untouched and does not even open an edit.
    if (r.logradouro.isEmpty()) return;
    if (ds.State() != sql::DatasetState::Edit && ds.State() != sql::DatasetState::Insert) ds.Edit();
    auto campo = [&ds](const char *nome) { return ds.FieldByName(QLatin1String(nome)); };
    // Name and trade name are filled only when blank, so what the user typed stays; the address
    // fields below are overwritten.
    if (campo("nome")->AsString().trimmed().isEmpty()) campo("nome")->SetValue(r.nome.left(60));
    if (campo("fantasia")->AsString().trimmed().isEmpty()) campo("fantasia")->SetValue(r.fantasia.left(60));
    if (tabela == QLatin1String("cliente")) campo("referencia")->SetValue(r.complemento);
    campo("endereco")->SetValue(r.logradouro);
    campo("numero")->SetValue(r.numero);
    campo("bairro")->SetValue(r.bairro);
    campo("cidade")->SetValue(r.municipio);
    campo("uf")->SetValue(r.uf);
    const QString digitos = FiltrarDigitos(r.cep, 0);
    // Digits 01310100 become 01310-100.
    campo("cep")->SetValue(digitos.left(5) + QLatin1Char('-') + digitos.mid(5, 3));
    // An empty uf clears estado without a query.
    campo("estado")->SetValue(r.uf.isEmpty() ? QString()
                                             : PrimeiroValor(QStringLiteral("select descricao from estado where codigo=") +
                                                             ColocarAspas(r.uf)));
}

// ================================================================ the form

TFormConsultaCnpj::TFormConsultaCnpj(QWidget *parent) : ZvForm(parent) {
    setObjectName(QStringLiteral("FormConsultaCnpj"));
    setWindowTitle(QStringLiteral("Consulta de CNPJ"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Consulta CNPJ Receita Federal"), this), 0, 0, 1, 3);
    auto edit = [this, g](const char *nome, const char *rotulo, int linha) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
        g->addWidget(e, linha, 1, 1, 2);
        return e;
    };
    EditCNPJ = edit("EditCNPJ", "  Digite o CNPJ", 1);
    // Every digit required, as the register's mask asks; "_" marks the free places.
    EditCNPJ->setInputMask(QStringLiteral("99999999/9999-99;_"));
    EditCNPJ->installEventFilter(new CursorNaMascara(EditCNPJ));
    EditRazaoSocial = edit("EditRazaoSocial", "  Razão Social", 2);
    EditTipo = edit("EditTipo", "  Tipo de Empresa", 3);
    EditFantasia = edit("EditFantasia", "  Fantasia", 4);
    EditEndereco = edit("EditEndereco", "  Endereço", 5);
    EditNumero = edit("EditNumero", "  Número", 6);
    EditComplemento = edit("EditComplemento", "  Complemento", 7);
    EditBairro = edit("EditBairro", "  Bairro", 8);
    EditCidade = edit("EditCidade", "  Cidade", 9);
    EditUF = edit("EditUF", "  UF", 10);
    EditCEP = edit("EditCEP", "  Cep", 11);
    EditSituacao = edit("EditSituacao", "  Situação", 12);
    EditAbertura = new QLineEdit(this);
    EditAbertura->setObjectName(QStringLiteral("EditAbertura"));
    // Left out of the grid and hidden, it only carries data_situacao.
    EditAbertura->hide();
    for (QLineEdit *e : {EditRazaoSocial, EditTipo, EditFantasia, EditEndereco, EditNumero, EditComplemento, EditBairro,
                         EditCidade, EditUF, EditCEP, EditSituacao, EditAbertura}) {
        e->setReadOnly(true);
        // setText still works on a disabled edit, so ConsultarCnpj can fill what the user cannot.
        e->setEnabled(false);
    }
    auto *consulta = new QPushButton(QStringLiteral("Consulta"), this);
    consulta->setToolTip(QStringLiteral("Consulta CNPJ na Sefaz"));
    auto *salvar = new QPushButton(QStringLiteral("Salvar no Arquivo"), this);
    salvar->setToolTip(QStringLiteral("Escrever as informações no arquivo"));
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setToolTip(QStringLiteral("Saida (Esc)"));
    g->addWidget(consulta, 13, 0);
    g->addWidget(salvar, 13, 1);
    g->addWidget(sair, 13, 2);
    // ConsultarCnpj may call Abortar; SemCancelar ends that cancel here, inside the click.
    connect(consulta, &QPushButton::clicked, this, [this] { SemCancelar([this] { BtConsultaCnpjConsultarClick(); }); });
    connect(salvar, &QPushButton::clicked, this, &QWidget::close);
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
    resize(700, 576);
}

void TFormConsultaCnpj::BtConsultaCnpjConsultarClick() {
    MostrarAlerta(QString(), 0);
    ConsultarCnpj(FiltrarDigitos(EditCNPJ->text(), 0));
}

// Returns true only for an accepted answer. An empty number ends in Abortar instead of false, so a
// caller needs to be ready for the cancel.
bool TFormConsultaCnpj::ConsultarCnpj(const QString &digitos) {
    if (digitos.trimmed().isEmpty()) {
        MostrarMensagem(QStringLiteral("O CNPJ deve ser informado para que seja realizada a consulta!"), AtencaoMaiusculas,
                        QStringLiteral("OK"), 0, EditCNPJ);
        Abortar();
    }
    // Forgets the previous answer before asking, so a query that fails leaves nothing for
    // ConsultarCnpjCadastro to copy.
    m_respondeu = false;
    m_resposta = RespostaCnpj();
    for (QLineEdit *e : {EditRazaoSocial, EditTipo, EditFantasia, EditEndereco, EditNumero, EditComplemento, EditBairro,
                         EditCidade, EditUF, EditCEP, EditSituacao, EditAbertura})
        e->clear();
    MostrarAlerta(QStringLiteral("Consultando, aguarde..."), 0);
    QByteArray corpo;
    QString erro;
    const bool baixou = Baixar(EnderecoServicoCnpj() + QStringLiteral("/v1/cnpj/") + digitos.trimmed(), corpo, erro);
    MostrarAlerta(QString(), 0);
    if (!baixou) {
        MostrarMensagem(QStringLiteral("Erro ao tentar o link secundário: \r\n") + erro, AtencaoMaiusculas, QStringLiteral("OK"));
        return false;
    }
    // Read into a local and stored in m_resposta only after the status test, so a refused answer
    // is not kept.
    RespostaCnpj r;
    if (!LerRespostaCnpj(corpo, r, erro)) {
        MostrarMensagem(QStringLiteral("Erro ao tentar o link secundário: \r\n") + erro, AtencaoMaiusculas, QStringLiteral("OK"));
        return false;
    }
    if (r.status.toUpper() != QLatin1String("OK")) {
        MostrarMensagem(QStringLiteral("Erro ao tentar o link secundário: \r\nStatus: ") + r.status +
                            QStringLiteral("\r\nmenssagem: ") + r.message,
                        AtencaoMaiusculas, QStringLiteral("OK"));
        return false;
    }
    EditTipo->setText(r.tipo);
    EditRazaoSocial->setText(r.nome);
    EditAbertura->setText(r.data_situacao);
    EditFantasia->setText(r.fantasia);
    EditEndereco->setText(r.logradouro);
    EditNumero->setText(r.numero);
    EditComplemento->setText(r.complemento);
    EditBairro->setText(r.bairro);
    EditCidade->setText(r.municipio);
    EditUF->setText(r.uf);
    EditCEP->setText(r.cep);
    EditSituacao->setText(r.situacao);
    m_resposta = r;
    m_respondeu = true;
    return true;
}

// exec blocks until the dialog closes, so the copy works on the last query's result. A null
// registro makes this a look-up only.
void TFormConsultaCnpj::ConsultarCnpjCadastro(const QString &cnpj, sql::Dataset *registro, const QString &tabela) {
    EditCNPJ->setText(FiltrarDigitos(cnpj, 0));  // the mask puts its own separators
    exec();
    if (m_respondeu && registro) CopiarRespostaCnpj(m_resposta, *registro, tabela);
}

}  // namespace zv

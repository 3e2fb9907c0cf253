#pragma once
// Tests of the logged user's rights and of the network and workstation options, and the
// greying of a picture button that lacks one of them.
#include <QtCore/QString>

#include <Qt>

class QTreeWidget;
class QWidget;

namespace zv {

class ConexaoBanco;
namespace ui {
class ZvGauge;
}

// True when the key (letter case ignored) is among the logged user's rights. Otherwise, with
// mostrarAviso, tells the user to ask the rights administrator.
bool VerificarDireito(const QString &chave, bool mostrarAviso);

// Network option: with no company, cfblob.status of the key is "T"; with a company, the
// option column of that company's empresa row holds "T". No row gives false, and so does a key
// that is not a plain column name.
bool VerificarConfigRede(const QString &chave, const QString &empresa = QString());

// Workstation option: the key (letter case ignored) is among this machine's options that are on.
bool VerificarConfigLocal(const QString &chave);

// What AtualizarEstadoBotao needs of a picture button: its hint, its enabled and visible
// states and its overlay picture. The picture button control implements it.
class BotaoFigura {
public:
    virtual ~BotaoFigura() = default;
    virtual bool TemFigura1() const = 0;  // false: the button has no normal picture
    virtual QString Dica() const = 0;
    virtual void DefinirDica(const QString &dica) = 0;
    virtual void MostrarDica(bool mostrar) = 0;
    virtual void Habilitar(bool habilitado) = 0;
    virtual void Exibir(bool visivel) = 0;
    virtual void CarregarFigura3(const QString &arquivo) = 0;
    virtual void LimparFigura3() = 0;
};

// Sets the button from a right (tipo other than "config") or from an option (tipo "config";
// escopo "local" for a workstation option, anything else for a network one). Key "true"
// always enables, "false" always disables. tamanho "80" picks the large overlay picture.
// Never fails visibly: an error leaves the button as reached.
void AtualizarEstadoBotao(BotaoFigura *botao, const QString &chave, const QString &tamanho,
                          const QString &tipo = QString(), const QString &escopo = QString());

// Fills the tree with a four-level catalogue of rights or options read by the SQL text
// (columns id_cfblob, principal, secundario, terciario, quaternario, nome, status and, with
// figurasDados, imagempri, imagemsec, imagemter, imagem; ordered by the four levels). A leaf
// reads "[0042] text", the id padded to the width of the largest id of the table. Picture
// indexes go into the roles below; the form holding the tree maps them to its pictures:
// leaf 1 off, 2 on, 3 and 4 the same when the search text occurs in the leaf. Returns the
// number of such hits. Gauge and wait panel are optional.
constexpr int PapelFigura = Qt::UserRole + 1;
constexpr int PapelFiguraSelecionada = Qt::UserRole + 2;
int MontarArvoreOpcoes(QTreeWidget *arvore, ui::ZvGauge *barra, QWidget *painel, ConexaoBanco *conexao,
                       const QString &sql, bool expandir, bool figurasDados, const QString &busca);

}  // namespace zv

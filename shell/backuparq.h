#pragma once
// The backup window "Backup / Restaura": one archive per table of the catalogue into the
// day's folder under backup/ of the installation, and the restore of chosen archives.
#include "platform/ui/zvform.h"

#include <QtCore/QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace zv {

class TBackupArq : public ui::ZvForm {
public:
    explicit TBackupArq(QWidget *parent = nullptr);

    // Modes: 1 backup chosen by the user; 3 and 6 automatic (starts at once); 2 restore.
    // True when every chosen table was archived (or restored).
    bool BackupGenerico(int modo, const QString &destino);

    void MontaBackup();
    void MontaRestaura();
    void ExecutaBackupClick();
    void MarcarClick();
    void ListarArquivosZip();
    // The folder the archives go to (or are read from).
    void MudarPasta(const QString &pasta);

    QLabel *TituloArquivos, *NomeDiretorio, *Atuando, *Atuando1;
    QListWidget *Box;
    QTableWidget *ListaArquivo;
    QPushButton *Marcar, *Diretorio, *ExecutaBackup, *Saida;
    QCheckBox *CkReparar;
    QProgressBar *Progresso;
    QProgressBar *Animacao;  // moves while an archive is being copied or restored

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Entrada {
        QString descricao, tabela;
        bool local = false;
    };
    bool VerificaMarca() const;
    bool CopiarGenerico();
    bool RestaurarGenerico();
    void Adicionar(const Entrada &e, bool marcada);

    int m_modo = 0;
    QString m_destino, m_pastaData, m_alvo;
    QList<Entrada> m_lista;
    bool m_feito = false;
    int m_restauradas = 0;
};

// The newest dated folder under backup/ that holds an archive; the folder itself when none does.
QString UltimaPastaBackup(const QString &raiz);

// True while a backup window is open.
bool BackupAberto();
void RegistrarBackup();

}  // namespace zv

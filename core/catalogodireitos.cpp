// The rights catalogue: one right per line, blank lines between groups.
// "[module]<screen>(action)|detail!{key}#default    &mark"
#include "core/catalogo.h"

namespace zv {

namespace {

// Holds the whole rights catalogue as one constant text and hands it out as a list of lines. The
// data is a single raw string, private to this source, and the one public function passes it to
// the splitter shared by the catalogues and returns what that builds. Nothing is parsed here:
// module, screen, action, key, default and mark stay packed in each line for the reader of the
// list to take apart. No state changes and no call has to come first, as the text is a constant
// fixed at compile time.
const char Direitos[] = R"zv(
[Todos]<Geral>(Ver Mensagens Bíblicas na Entrada do Sistema){biblia}

[Todos]<Geral>(Agenda)|Ver!{agendaver}

[Todos]<Geral>(Libera Venda Lucro Abaixo){liberavendalucroabaixo}#F

[Todos]<Recibo>(Recibo Baixa Financeiro){recibobaixafinanceiro}

[Todos]<Vida do Cliente>(Libera Juros){liberajuros}

[Todos]<Vida do Cliente>(Geral Estoque Baixa Recebimento){geralestbaixarecebimento}

[Todos]<Vida do Cliente>(Vida Baixa Receber Desconto){vidabaixareceberdesconto}#F

[Todos]<Vida do Cliente>(Geral Estoque Baixa Altera Tipo){geralestbaixaalteratipo}

[Todos]<Vida do Cliente>(Gerar Relatório de Compras){vidagerarrelatorio}#T

[Todos]<Vida do Cliente>(Vida Gerar Boleto){vidagerarboleto}#T

[Todos]<Vida do Cliente>(Vida Gerar Extrato){vidagerarextrato}#T

[Todos]<Vida do Cliente>(Financeiro)|Ver!{vidaverfinanceiro}#T

[Todos]<Vida do Cliente>(Vida Gerar Carnê){vidagerarcarne}#T

[Todos]<Fechamento de caixa>(Fecha Caixa Excluir Item Operador){fechacaixaexcluiritemoperador}

[Todos]<Configuração>(FastReport)|Alterar!{alterarfastreport}

[Todos]<Parlivo>(Parlivo)|Excluir!{parlivoexcluir}

[Todos]<Parlivo>(Parlivo Libera Pendência Financeira){parlivoliberapendenciafinanceira}

[Todos]<Parlivo>(Concluído)|Alterar!{parlivoalterarconcluido}

[Todos]<Parlivo>(Atividade)|Alterar!{parlivoalteraratividade}

[Todos]<Parlivo>(Prazo)|Alterar!{parlivoalterarprazo}

[Todos]<Parlivo>(Assunto)|Alterar!{parlivoalterarassunto}

[Todos]<Parlivo>(Perfil)|Alterar!{parlivoalterarperfil}

[Todos]<Parlivo>(Prioridade)|Ver!{parlivoprioridadever}
[Todos]<Parlivo>(Prioridade)|Incluir!{parlivoprioridadeincluir}
[Todos]<Parlivo>(Prioridade)|Excluir!{parlivoprioridadeexcluir}
[Todos]<Parlivo>(Prioridade)|Alterar!{parlivoprioridadealterar}

[Todos]<Parlivo>(Classificação)|Ver!{parlivoclassificacaover}
[Todos]<Parlivo>(Classificação)|Incluir!{parlivoclassificacaoincluir}
[Todos]<Parlivo>(Classificação)|Excluir!{parlivoclassificacaoexcluir}
[Todos]<Parlivo>(Classificação)|Alterar!{parlivoclassificacaoalterar}
[Todos]<Parlivo>(Classificação)|Imprimir!{parlivoclassificacaoimprimir}

[Todos]<Parlivo>(Atividade)|Ver!{parlivoatividadever}
[Todos]<Parlivo>(Atividade)|Incluir!{parlivoatividadeincluir}
[Todos]<Parlivo>(Atividade)|Imprimir!{parlivoatividadeimprimir}
[Todos]<Parlivo>(Atividade)|Excluir!{parlivoatividadeexcluir}
[Todos]<Parlivo>(Atividade)|Alterar!{parlivoatividadealterar}

[Todos]<Parlivo>(Atividade Procedimento)|Alterar!{parlivoatividadeprocedimentoalterar}

[Todos]<Parlivo>(Atividade Descrição)|Alterar!{parlivoatividadedescricaoalterar}

[Todos]<Parlivo>(Assunto)|Ver!{parlivoassuntover}
[Todos]<Parlivo>(Assunto)|Incluir!{parlivoassuntoincluir}
[Todos]<Parlivo>(Assunto)|Excluir!{parlivoassuntoexcluir}
[Todos]<Parlivo>(Assunto)|Alterar!{parlivoassuntoalterar}

[Todos]<Fechamento de caixa pelo usuário>(Fechamento Caixa Usuário Início){fechamendocaixausuarioinicio}#T

[Todos]<Fechamento de caixa pelo usuário>(Fechamento Caixa Usuário Fim){fechamendocaixausuariofim}#T

[Tabelas Secundárias]<Atividade cliente e fornecedor>(Cliente Atividade Qualificação)|Alterar!{clientealteraratividadetipocli}
[Tabelas Secundárias]<Atividade cliente e fornecedor>(Cliente Atividade Qualificação)|Excluir!{clienteexcluiratividadetipocli}
[Tabelas Secundárias]<Atividade cliente e fornecedor>(Cliente Atividade Qualificação)|Incluir!{clienteincluiratividadetipocli}
[Tabelas Secundárias]<Atividade cliente e fornecedor>(Cliente Atividade Qualificação)|Ver!{clienteveratividadetipocli}

[Tabelas Secundárias]<Profissão>(Secundária Profissão)|Ver!{secundariaprofissaover}
[Tabelas Secundárias]<Profissão>(Secundária Profissão)|Alterar!{secundariaprofissaoalterar}
[Tabelas Secundárias]<Profissão>(Secundária Profissão)|Excluir!{secundariaprofissaoexcluir}
[Tabelas Secundárias]<Profissão>(Secundária Profissão)|Incluir!{secundariaprofissaoincluir}
[Tabelas Secundárias]<Profissão>(Secundária Profissão)|Imprimir!{secundariaprofissaoimprimir}

[Tabelas Secundárias]<Origem Indicação>(Indicação)|Ver!{origemindicacaover}
[Tabelas Secundárias]<Origem Indicação>(Indicação)|Alterar!{origemindicacaoalterar}
[Tabelas Secundárias]<Origem Indicação>(Indicação)|Excluir!{origemindicacaoexcluir}
[Tabelas Secundárias]<Origem Indicação>(Indicação)|Incluir!{origemindicacaoincluir}

[Tabelas Secundárias]<Cidade>(Cidade)|Ver!{cidadever}#T
[Tabelas Secundárias]<Cidade>(Cidade)|Alterar!{cidadealterar}
[Tabelas Secundárias]<Cidade>(Cidade)|Excluir!{cidadeexcluir}
[Tabelas Secundárias]<Cidade>(Cidade)|Incluir!{cidadeincluir}

[Tabelas Secundárias]<Estado cívil>(Estado Civil)|Ver!{civilver}
[Tabelas Secundárias]<Estado cívil>(Estado Civil)|Alterar!{civilalterar}
[Tabelas Secundárias]<Estado cívil>(Estado Civil)|Excluir!{civilexcluir}
[Tabelas Secundárias]<Estado cívil>(Estado Civil)|Incluir!{civilincluir}

[Tabelas Secundárias]<Situação>(Secundária)|Ver!{situacaosecundariaver}
[Tabelas Secundárias]<Situação>(Secundária)|Excluir!{situacaosecundariaexcluir}
[Tabelas Secundárias]<Situação>(Secundária)|Alterar!{situacaosecundariaalterar}
[Tabelas Secundárias]<Situação>(Secundária)|Incluir!{situacaosecundariaincluir}

[Tabelas Secundárias]<Indicação>(Indicação)|Ver!{indicacaover}
[Tabelas Secundárias]<Indicação>(Indicação)|Alterar!{indicacaoalterar}
[Tabelas Secundárias]<Indicação>(Indicação)|Excluir!{indicacaoexcluir}
[Tabelas Secundárias]<Indicação>(Indicação)|Imprimir!{indicacaoimprimir}
[Tabelas Secundárias]<Indicação>(Indicação)|Incluir!{indicacaoincluir}

[Tabelas Secundárias]<Qualificação>(Qualificação)|Ver!{tipocliver}
[Tabelas Secundárias]<Qualificação>(Qualificação)|Alterar!{tipoclialterar}
[Tabelas Secundárias]<Qualificação>(Qualificação)|Excluir!{tipocliexcluir}
[Tabelas Secundárias]<Qualificação>(Qualificação)|Incluir!{tipocliincluir}

[Tabelas Secundárias]<CEP>(CEP)|Ver!{cepver}
[Tabelas Secundárias]<CEP>(CEP)|Alterar!{cepalterar}
[Tabelas Secundárias]<CEP>(CEP)|Excluir!{cepexcluir}
[Tabelas Secundárias]<CEP>(CEP)|Incluir!{cepincluir}

[Tabelas Secundárias]<Bairro>(Bairro)|Ver!{bairrover}
[Tabelas Secundárias]<Bairro>(Bairro)|Alterar!{bairroalterar}
[Tabelas Secundárias]<Bairro>(Bairro)|Excluir!{bairroexcluir}
[Tabelas Secundárias]<Bairro>(Bairro)|Incluir!{bairroincluir}

[Tabelas Secundárias]<País>(País)|Ver!{paisver}#T
[Tabelas Secundárias]<País>(País)|Alterar!{paisalterar}
[Tabelas Secundárias]<País>(País)|Excluir!{paisexcluir}
[Tabelas Secundárias]<País>(País)|Incluir!{paisincluir}

[Tabelas Secundárias]<Logradouro>(Logradouro)|Ver!{logradourover}
[Tabelas Secundárias]<Logradouro>(Logradouro)|Alterar!{logradouroalterar}
[Tabelas Secundárias]<Logradouro>(Logradouro)|Excluir!{logradouroexcluir}
[Tabelas Secundárias]<Logradouro>(Logradouro)|Incluir!{logradouroincluir}

[Tabelas Gerais]<Email Pergunta>(Site Vostin E-mail Pergunta)|Ver!{sitevostinemailperguntaver}
[Tabelas Gerais]<Email Pergunta>(Site Vostin E-mail Pergunta)|Alterar!{sitevostinemailperguntaalterar}
[Tabelas Gerais]<Email Pergunta>(Site Vostin E-mail Pergunta)|Excluir!{sitevostinemailperguntaexcluir}
[Tabelas Gerais]<Email Pergunta>(Site Vostin E-mail Pergunta)|Incluir!{sitevostinemailperguntaincluir}

[Tabelas Gerais]<Cliente>(Cliente)|Ver!{aeivercliente}
[Tabelas Gerais]<Cliente>(Cliente)|Alterar!{aeialterarcliente}
[Tabelas Gerais]<Cliente>(Cliente)|Imprimir!{aeiimprimircliente}
[Tabelas Gerais]<Cliente>(Cliente)|Excluir!{aeiexcluircliente}
[Tabelas Gerais]<Cliente>(Cliente)|Incluir!{aeiincluircliente}      &VM

[Tabelas Gerais]<Cliente>(Código)|Ver!{aeiclientevercodigo}

[Tabelas Gerais]<Cliente>(Cliente Outro Vendedor)|Ver!{cliveroutrovendedor}#T    &VM

[Tabelas Gerais]<Cliente>(Caminho Pós)|Alterar!{clientealterarcampos}

[Tabelas Gerais]<Desconto por convênio>(Convênio Desconto)|Ver!{conveniodescontover}
[Tabelas Gerais]<Desconto por convênio>(Convênio Desconto)|Alterar!{conveniodescontoalterar}
[Tabelas Gerais]<Desconto por convênio>(Convênio Desconto)|Excluir!{conveniodescontoexcluir}
[Tabelas Gerais]<Desconto por convênio>(Convênio Desconto)|Incluir!{conveniodescontoincluir}

[Tabelas Gerais]<Cliente Potencial>(Potencial)|Ver!{clientepotencialver}
[Tabelas Gerais]<Cliente Potencial>(Potencial)|Alterar!{clientepotencialalterar}
[Tabelas Gerais]<Cliente Potencial>(Potencial)|Imprimir!{clientepotencialimprimir}
[Tabelas Gerais]<Cliente Potencial>(Potencial)|Excluir!{clientepotencialexcluir}
[Tabelas Gerais]<Cliente Potencial>(Potencial)|Incluir!{clientepotencialincluir}      &VM
[Tabelas Gerais]<Cliente Potencial>(Potencial)|Converter!{clientepotencialconverter}

[Tabelas Gerais]<Situação, Tipo Serviço, Motivo>(Tipo Serviço)|Ver!{tiposervicover}
[Tabelas Gerais]<Situação, Tipo Serviço, Motivo>(Tipo Serviço)|Excluir!{tiposervicoexcluir}
[Tabelas Gerais]<Situação, Tipo Serviço, Motivo>(Tipo Serviço)|Imprimir!{tiposervicoimprimir}
[Tabelas Gerais]<Situação, Tipo Serviço, Motivo>(Tipo Serviço)|Alterar!{tiposervicoalterar}
[Tabelas Gerais]<Situação, Tipo Serviço, Motivo>(Tipo Serviço)|Incluir!{tiposervicoincluir}

[Tabelas Gerais]<Estado>(Estado)|Ver!{estadover}
[Tabelas Gerais]<Estado>(Estado)|Incluir!{estadoincluir}
[Tabelas Gerais]<Estado>(Estado)|Imprimir!{estadoimprimir}
[Tabelas Gerais]<Estado>(Estado)|Excluir!{estadoexcluir}
[Tabelas Gerais]<Estado>(Estado)|Alterar!{estadoalterar}

[Tabelas Gerais]<Doutor>(Doutor)|Ver!{Doutorver}
[Tabelas Gerais]<Doutor>(Doutor)|Alterar!{Doutoralterar}
[Tabelas Gerais]<Doutor>(Doutor)|Imprimir!{Doutorimprimir}
[Tabelas Gerais]<Doutor>(Doutor)|Excluir!{Doutorexcluir}
[Tabelas Gerais]<Doutor>(Doutor)|Incluir!{Doutorincluir}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor)|Ver!{vendedorver}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor)|Alterar!{vendedoralterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor)|Imprimir!{vendedorimprimir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor)|Excluir!{vendedorexcluir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor)|Incluir!{vendedorincluir}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Complemento)|Ver!{vendedorcomplementover}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Complemento)|Alterar!{vendedorcomplementoalterar}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Parlivo)|Ver!{vendedorparlivover}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Parlivo)|Alterar!{vendedorparlivoalterar}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Operacional)|Ver!{vendedoroperacionalver}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Operacional)|Alterar!{vendedoroperacionalalterar}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Ponto Eletrônico)|Ver!{vendedorpontoeletronicover}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Ponto Eletrônico)|Alterar!{vendedorpontoeletronicoalterar}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Observação)|Ver!{vendedorobservacaover}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Observação)|Alterar!{vendedorobservacaoalterar}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Internet)|Ver!{vendedorinternetver}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Internet)|Alterar!{vendedorinternetalterar}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Empresa)|Ver!{vendedorempresaver}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Empresa)|Alterar!{vendedorempresaalterar}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Foto)|Alterar!{vendedorfotoalterar}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Atividade)|Acesso!{vendedoratividadeacesso}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Atividade)|Alterar!{vendedoratividadealterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Atividade)|Imprimir!{vendedoratividadeimprimir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Atividade)|Excluir!{vendedoratividadeexcluir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Atividade)|Incluir!{vendedoratividadeincluir}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Rotina)|Ver!{vendedorrotinaver}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Rotina)|Alterar!{vendedorrotinaalterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Rotina)|Imprimir!{vendedorrotinaimprimir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Rotina)|Excluir!{vendedorrotinaexcluir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Rotina)|Incluir!{vendedorrotinaincluir}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Salário)|Ver!{vendedorsalariover}

[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Grupo Salário)|Ver!{vendedorgruposalariover}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Grupo Salário)|Alterar!{vendedorgruposalarioalterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Grupo Salário)|Imprimir!{vendedorgruposalarioimprimir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Grupo Salário)|Excluir!{vendedorgruposalarioexcluir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor Grupo Salário)|Incluir!{vendedorgruposalarioincluir}

[Tabelas Gerais]<Fornecedor>(Fornecedor)|Ver!{fornecedorver}
[Tabelas Gerais]<Fornecedor>(Fornecedor)|Alterar!{aeialterarfornec}
[Tabelas Gerais]<Fornecedor>(Fornecedor)|Imprimir!{aeiimprimirfornec}
[Tabelas Gerais]<Fornecedor>(Fornecedor)|Excluir!{aeiexcluirfornec}
[Tabelas Gerais]<Fornecedor>(Fornecedor)|Incluir!{aeiincluirfornec}

[Tabelas Gerais]<Dolar>(Dólar)|Ver!{dolarver}
[Tabelas Gerais]<Dolar>(Dólar)|Alterar!{dolaralterar}
[Tabelas Gerais]<Dolar>(Dólar)|Imprimir!{dolarimprimir}
[Tabelas Gerais]<Dolar>(Dólar)|Excluir!{dolarexcluir}
[Tabelas Gerais]<Dolar>(Dólar)|Incluir!{dolarincluir}

[Tabelas Gerais]<Empresa>(Empresa)|Ver!{empresaver}
[Tabelas Gerais]<Empresa>(Empresa)|Alterar!{empresaalterar}
[Tabelas Gerais]<Empresa>(Empresa)|Imprimir!{empresaimprimir}
[Tabelas Gerais]<Empresa>(Empresa)|Excluir!{empresaexcluir}
[Tabelas Gerais]<Empresa>(Empresa)|Incluir!{empresaincluir}

[Tabelas Gerais]<Forma de Pagamento>(Pagamento)|Ver!{formapagamentover}

[Tabelas Gerais]<Forma de Pagamento>(Forma de Pagamento)|Alterar!{cpralterarfpagamento}
[Tabelas Gerais]<Forma de Pagamento>(Forma de Pagamento)|Imprimir!{cprimprimirfpagamento}
[Tabelas Gerais]<Forma de Pagamento>(Forma de Pagamento)|Excluir!{cprexcluirfpagamento}
[Tabelas Gerais]<Forma de Pagamento>(Forma de Pagamento)|Incluir!{cprincluirfpagamento}

[Virel]<Receita retida>(Documento)|Ver!{vireldocumentover}#T
[Virel]<Receita retida>(Documento)|Incluir!{vireldocumentoincluir}#T
[Virel]<Receita retida>(Documento)|Alterar!{vireldocumentoalterar}#T
[Virel]<Receita retida>(Documento)|Excluir!{vireldocumentoexcluir}#T

[Virel]<Receita retida>(Órgão)|Ver!{virelorgaover}#T
[Virel]<Receita retida>(Órgão)|Incluir!{virelorgaoincluir}#T
[Virel]<Receita retida>(Órgão)|Alterar!{virelorgaoalterar}#T
[Virel]<Receita retida>(Órgão)|Excluir!{virelorgaoexcluir}#T

[Virel]<Receita retida>(Retida)|Ver!{virelreceitaretidaver}

[Virel]<Frente de Caixa>(Caixa)|Ver!{Virelcaixaver}

[Virel]<Balcão>(Balcão)|Ver!{virelbalcaover}

[Ponto Eletrônico]<Administração de Ponto>(Ponto Eletrônico Administração){pontoeletronicoadministracao}

[Ponto Eletrônico]<Administração de Ponto>(Eletrônico Administração)|Alterar!{pontoeletronicoadministracaoalterar}#F

[Ponto Eletrônico]<Administração de Ponto>(Ponto Eletrônico alterar Previsto){pontoeletronicoalterarprevisto}#F

[Ponto Eletrônico]<Tabela de Ocorrência>(Eletrônico Ocorrência)|Ver!{pontoeletronicoocorrenciaver}
[Ponto Eletrônico]<Tabela de Ocorrência>(Eletrônico Ocorrência)|Alterar!{pontoeletronicoocorrenciaalterar}
[Ponto Eletrônico]<Tabela de Ocorrência>(Eletrônico Ocorrência)|Excluir!{pontoeletronicoocorrenciaexcluir}
[Ponto Eletrônico]<Tabela de Ocorrência>(Eletrônico Ocorrência)|Incluir!{pontoeletronicoocorrenciaincluir}

[Revenda]<Acesso>(Revenda)|Ver!{revendaver}
[Revenda]<Acesso>(Revenda)|Incluir!{revendaincluir}
[Revenda]<Acesso>(Revenda)|Excluir!{revendaexcluir}
[Revenda]<Acesso>(Revenda)|Alterar!{revendaalterar}
[Revenda]<Acesso>(Revenda)|Imprimir!{revendaimprimir}

[Revenda]<Acesso>(Direitos)|Ver!{revendadireitosver}#F

[Revenda]<Acesso>(Outras)|Ver!{revendaveroutras}#F

[Revenda]<Acesso>(Débitos)|Ver!{revendadebitosver}#F

[Revenda]<Acesso>(Cliente)|Ver!{revendaclientever}#F

[Revenda]<Acesso>(Contrato)|Ver!{revendacontratover}#F

[Revenda]<Acesso>(Desempenho)|Ver!{revendadesempenhover}#F

[Brisol]<Tabelas>(Alerta)|Ver!{brisolalertaver}
[Brisol]<Tabelas>(Alerta)|Alterar!{brisolalertaalterar}
[Brisol]<Tabelas>(Alerta)|Imprimir!{brisolalertaimprimir}
[Brisol]<Tabelas>(Alerta)|Excluir!{brisolalertaexcluir}
[Brisol]<Tabelas>(Alerta)|Incluir!{brisolalertaincluir}

[Brisol]<Tabelas>(Técnico Resultado)|Ver!{brisoltecnicoresultadover}
[Brisol]<Tabelas>(Técnico Resultado)|Alterar!{brisoltecnicoresultadoalterar}
[Brisol]<Tabelas>(Técnico Resultado)|Imprimir!{brisoltecnicoresultadoimprimir}
[Brisol]<Tabelas>(Técnico Resultado)|Excluir!{brisoltecnicoresultadoexcluir}
[Brisol]<Tabelas>(Técnico Resultado)|Incluir!{brisoltecnicoresultadoincluir}

[Brisol]<Resultado de Atendimento>(Atendimento Resultado)|Ver!{brisolatendimentoresultadover}
[Brisol]<Resultado de Atendimento>(Atendimento Resultado)|Alterar!{brisolatendimentoresultadoalterar}
[Brisol]<Resultado de Atendimento>(Atendimento Resultado)|Imprimir!{brisolatendimentoresultadoimprimir}
[Brisol]<Resultado de Atendimento>(Atendimento Resultado)|Excluir!{brisolatendimentoresultadoexcluir}
[Brisol]<Resultado de Atendimento>(Atendimento Resultado)|Incluir!{brisolatendimentoresultadoincluir}

[Utilitários]<Técnico>(Sistema Rede){systemrede}

[Utilitários]<Técnico>(Sistema SQL){systemsql}

[Utilitários]<Técnico>(Utilitário Fazer Backup){utilitariofazerbackup}

[Utilitários]<Técnico>(Utilitário Restaurar Backup){utilitariorestaurarbackup}

[Utilitários]<Técnico>(Log)|Ver!{verlog}

[Utilitários]<Técnico>(Utilitário)|Configurar!{utilitarioconfigurar}

[Utilitários]<Técnico>(Utilitário Capturar Empresa){utilitariocapturarempresa}

[Utilitários]<Técnico>(Utilitário)|Ativar!{utilitarioativar}

[Utilitários]<Técnico>(Utilitário Arquivar){utilitarioarquivar}

[Utilitários]<Técnico>(Utilitário Direitos){utilitariodireitos}

[Utilitários]<Técnico>(Utilitário Importar TXT){utilitarioimportartxt}

[Utilitários]<Técnico>(Utilitário FTP){utilitarioftp}

[Estoque]<Cadastro de Estoque>(Estoque Configuração Estoque){estoqueconfigestoque}

[Estoque]<Cadastro de Estoque>(Estoque)|Ver!{estverestoque}

[Estoque]<Cadastro de Estoque>(Custos)|Ver!{vercustos}

[Estoque]<Cadastro de Estoque>(Estoque)|Imprimir!{estimprimirestoque}
[Estoque]<Cadastro de Estoque>(Estoque)|Excluir!{estexcluirestoque}
[Estoque]<Cadastro de Estoque>(Estoque)|Incluir!{estincluirestoque}

[Estoque]<Cadastro de Estoque>(Preço)|Alterar!{estalterarpreco}

[Estoque]<Cadastro de Estoque>(Estoque)|Alterar!{estalterarestoque}

[Estoque]<Cadastro de Estoque>(Mínimo)|Alterar!{estalterarminimo}

[Estoque]<Cadastro de Estoque>(Preço Custo)|Alterar!{estalterarprecocusto}#F

[Estoque]<Cadastro de Estoque>(Custo Médio)|Alterar!{estalterarcustomedio}#F

[Estoque]<Cadastro de Estoque>(Referência)|Ver!{estreferenciaver}
[Estoque]<Cadastro de Estoque>(Referência)|Incluir!{estreferenciaincluir}
[Estoque]<Cadastro de Estoque>(Referência)|Excluir!{estreferenciaexcluir}

[Estoque]<Tabelas>(Unidade)|Ver!{verunidade}
[Estoque]<Tabelas>(Unidade)|Incluir!{incluirunidade}#T
[Estoque]<Tabelas>(Unidade)|Alterar!{alterarunidade}#T
[Estoque]<Tabelas>(Unidade)|Imprimir!{imprimirunidade}#T
[Estoque]<Tabelas>(Unidade)|Excluir!{excluirunidade}#T

[Estoque]<Tabelas>(Tabela Estoque Promoção){tabelaestoquepromocao}

[Estoque]<Tabelas>(Gênero Item)|Ver!{generoitemver}
[Estoque]<Tabelas>(Gênero Item)|Excluir!{generoitemexcluir}
[Estoque]<Tabelas>(Gênero Item)|Alterar!{generoitemalterar}
[Estoque]<Tabelas>(Gênero Item)|Imprimir!{generoitemimprimir}

[Estoque]<Tabelas>(Gênero Item Geral)|Excluir!{generoitemexcluir}

[Estoque]<Tabelas>(PIS Serviço)|Ver!{pisservicover}
[Estoque]<Tabelas>(PIS Serviço)|Incluir!{pisservicoincluir}
[Estoque]<Tabelas>(PIS Serviço)|Alterar!{pisservicoalterar}
[Estoque]<Tabelas>(PIS Serviço)|Imprimir!{pisservicoimprimir}
[Estoque]<Tabelas>(PIS Serviço)|Excluir!{pisservicoexcluir}

[Estoque]<Tabelas>(PIS Crédito)|Ver!{piscreditover}
[Estoque]<Tabelas>(PIS Crédito)|Incluir!{piscreditoincluir}
[Estoque]<Tabelas>(PIS Crédito)|Alterar!{piscreditoalterar}
[Estoque]<Tabelas>(PIS Crédito)|Imprimir!{piscreditoimprimir}
[Estoque]<Tabelas>(PIS Crédito)|Excluir!{piscreditoexcluir}

[Estoque]<Tabelas>(PIS Retenção)|Ver!{pisretencaover}
[Estoque]<Tabelas>(PIS Retenção)|Incluir!{pisretencaoincluir}
[Estoque]<Tabelas>(PIS Retenção)|Alterar!{pisretencaoalterar}
[Estoque]<Tabelas>(PIS Retenção)|Imprimir!{pisretencaoimprimir}
[Estoque]<Tabelas>(PIS Retenção)|Excluir!{pisretencaoexcluir}

[Estoque]<Tabelas>(PIS ANP)|Ver!{pisanpver}
[Estoque]<Tabelas>(PIS ANP)|Incluir!{pisanpincluir}
[Estoque]<Tabelas>(PIS ANP)|Alterar!{pisanpalterar}
[Estoque]<Tabelas>(PIS ANP)|Imprimir!{pisanpimprimir}
[Estoque]<Tabelas>(PIS ANP)|Excluir!{pisanpexcluir}

[Estoque]<Tabelas>(PIS COFINS)|Ver!{piscofinsver}
[Estoque]<Tabelas>(PIS COFINS)|Incluir!{piscofinsincluir}
[Estoque]<Tabelas>(PIS COFINS)|Alterar!{piscofinsalterar}
[Estoque]<Tabelas>(PIS COFINS)|Imprimir!{piscofinsimprimir}
[Estoque]<Tabelas>(PIS COFINS)|Excluir!{piscofinsexcluir}

[Estoque]<Tabelas>(IPI)|Ver!{ipiver}#F
[Estoque]<Tabelas>(IPI)|Incluir!{ipiincluir}#F
[Estoque]<Tabelas>(IPI)|Alterar!{ipialterar}#F
[Estoque]<Tabelas>(IPI)|Excluir!{ipiexcluir}#F

[Estoque]<Tabelas>(Múltiplo)|Ver!{estoquemultiplover}
[Estoque]<Tabelas>(Múltiplo)|Incluir!{estoquemultiploincluir}
[Estoque]<Tabelas>(Múltiplo)|Excluir!{estoquemultiploexcluir}
[Estoque]<Tabelas>(Múltiplo)|Alterar!{estoquemultiploalterar}
[Estoque]<Tabelas>(Múltiplo)|Imprimir!{estoquemultiploimprimir}

[Estoque]<Tabelas>(Grade)|Incluir!{gradeincluir}#T
[Estoque]<Tabelas>(Grade)|Alterar!{gradealterar}#T
[Estoque]<Tabelas>(Grade)|Excluir!{gradeexcluir}#T

[Estoque]<Tabelas>(Grade Descrição 1)|Ver!{gradedesc1ver}
[Estoque]<Tabelas>(Grade Descrição 1)|Incluir!{gradedesc1incluir}#T
[Estoque]<Tabelas>(Grade Descrição 1)|Alterar!{gradedesc1alterar}#T
[Estoque]<Tabelas>(Grade Descrição 1)|Excluir!{gradedesc1excluir}#T

[Estoque]<Tabelas>(Grade Descrição)|Ver!{gradedesc2ver}
[Estoque]<Tabelas>(Grade Descrição)|Incluir!{gradedesc2incluir}#T
[Estoque]<Tabelas>(Grade Descrição)|Alterar!{gradedesc2alterar}#T
[Estoque]<Tabelas>(Grade Descrição)|Excluir!{gradedesc2excluir}#T

[Estoque]<Tabelas>(Grupo)|Ver!{vergrupo}
[Estoque]<Tabelas>(Grupo)|Incluir!{grupoincluir}#T
[Estoque]<Tabelas>(Grupo)|Alterar!{grupoalterar}#T
[Estoque]<Tabelas>(Grupo)|Imprimir!{grupoimprimir}#T
[Estoque]<Tabelas>(Grupo)|Excluir!{grupoexcluir}#T

[Estoque]<Tabelas>(Subgrupo)|Ver!{versubgrupo}
[Estoque]<Tabelas>(Subgrupo)|Incluir!{subgrupoincluir}#T
[Estoque]<Tabelas>(Subgrupo)|Alterar!{subgrupoalterar}#T
[Estoque]<Tabelas>(Subgrupo)|Imprimir!{subgrupoimprimir}#T
[Estoque]<Tabelas>(Subgrupo)|Excluir!{subgrupoexcluir}#T

[Estoque]<Tabelas>(Grupo e Subgrupo)|Ver!{grusubver}
[Estoque]<Tabelas>(Grupo e Subgrupo)|Incluir!{grusubincluir}
[Estoque]<Tabelas>(Grupo e Subgrupo)|Alterar!{grusubalterar}
[Estoque]<Tabelas>(Grupo e Subgrupo)|Imprimir!{grusubimprimir}
[Estoque]<Tabelas>(Grupo e Subgrupo)|Excluir!{grusubexcluir}

[Estoque]<Tabelas>(Natureza)|Ver!{vernatureza}

[Estoque]<Tabelas>(Tributo)|Ver!{vertributo}
[Estoque]<Tabelas>(Tributo)|Alterar!{tributoalterar}
[Estoque]<Tabelas>(Tributo)|Excluir!{tributoexcluir}
[Estoque]<Tabelas>(Tributo)|Incluir!{tributoincluir}

[Estoque]<Tabelas>(Extra 1)|Ver!{verextra1}

[Estoque]<Tabelas>(Extra 2)|Ver!{verextra2}

[Estoque]<Tabelas>(Extra 3)|Ver!{verextra3}

[Estoque]<CFe Sat>(SAT)|Ver!{cfesatver}
[Estoque]<CFe Sat>(SAT)|Reimprimir!{cfesatreimprimir}#T

[Estoque]<CFe Sat>(CF-e SAT com Certificado){cfesatcomcertificado}#F

[Estoque]<CFe Sat>(CF-e SAT Associar Assinatura){cfesatassociarass}#F

[Estoque]<CFe Sat>(CF-e SAT Cancela Venda){cfesatcancelavenda}#T

[Estoque]<CFe Sat>(CF-e SAT Bloquear){cfesatbloquear}#F

[Estoque]<CFe Sat>(CF-e SAT Desbloquear){cfesatdesbloquear}#F

[Estoque]<CFe Sat>(CF-e SAT Atualiza Software){cfesatatualizasoft}#F

[Estoque]<CFe Sat>(CF-e SAT Troca Código){cfesattrocacodigo}#F

[Estoque]<CFe Sat>(SAT)|Configurar!{cfesatconfigurar}#T

[Estoque]<Geral>(Estoque Unir Vendas){estoqueunirvendas}

[Estoque]<Geral>(Contagem)|Ver!{contagemver}

[Estoque]<Geral>(Ajuste Estoque)|Ver!{verajusteestoque}

[Estoque]<Geral>(Ajuste Preço Estoque)|Ver!{verajusteprecoestoque}#F

[Estoque]<Geral>(Sintegra)|Ver!{versintegra}#T

[Estoque]<Geral>(Estoque Transfere){estoquetransfere}

[Estoque]<Kit de Produtos>(Kit)|Ver!{verkit}
[Estoque]<Kit de Produtos>(Kit)|Alterar!{alterarkit}
[Estoque]<Kit de Produtos>(Kit)|Excluir!{excluirkit}
[Estoque]<Kit de Produtos>(Kit)|Imprimir!{imprimirkit}
[Estoque]<Kit de Produtos>(Kit)|Incluir!{incluirkit}

[Estoque]<Movimento>(Produtos)|Ver!{estverprodutos}

[Estoque]<Movimento>(Recibo)|Emitir!{emitirrecibo}

[Estoque]<Movimento>(Movimento)|Ver!{movimentover}

[Estoque]<Movimento>(Emissão)|Alterar!{movimentoemissaoalterar}#F

[Estoque]<Movimento>(Comissão Percentual)|Ver!{comissaoverper}
[Estoque]<Movimento>(Comissão Percentual)|Alterar!{comissaoalterarper}#T

[Estoque]<Movimento>(Natureza Altera){naturezaaltera}

[Estoque]<Movimento>(Movimento Objeto Altera){movimentoobjetoaltera}

[Estoque]<Movimento>(Movimento Excluir Item){movimentoexcluiritem}

[Estoque]<Movimento>(Vendedor Login)|Ver!{movimentovendedorloginver}#T

[Estoque]<Movimento>(Outros)|Ver!{movimentooutrosver}#T

[Estoque]<Movimento>(Libera Desconto Movimento Superior){liberadescontomovimentosuperior}      &VM

[Estoque]<Movimento>(Pagamento)|Lançar!{movimentolancarpagamento}#T

[Estoque]<Movimento>(Movimento Gerar Boleto){movimentogerarboleto}#T

[Estoque]<Movimento>(Corte de Vidro)|Ver!{cortevidrover}

[Estoque]<Movimento>(Venda Impressão NF-e){vendaimpnfe}#F    &VM

[Estoque]<Movimento>(Número Nota Fiscal)|Alterar!{alterarnumeronotafiscal}

[Estoque]<Movimento>(Movimento Escolher Preço Custo){movimentoescolherprecocusto}#F

[Estoque]<Movimento>(Movimento Escolher Preço Compra){movimentoescolherprecocompra}#F

[Estoque]<Movimento>(Movimento Escolher Preço Revenda){movimentoescolherprecorevenda}#T

[Estoque]<Movimento>(Movimento Escolher Preço Promoção){movimentoescolherprecopromocao}#T

[Estoque]<Movimento>(Movimento Escolher Preço Promoção Revenda){movimentoescolherprecopromocaorevenda}#T

[Estoque]<Movimento>(Movimento Altera Documento){movimentoPagAlteraDocumento}#F

[Estoque]<Movimento>(Venda)|Ver!{vendaver}      &VM
[Estoque]<Movimento>(Venda)|Converter!{vendaconverter}#T

[Estoque]<Movimento>(Venda Financeiro)|Excluir!{vendaexcluirfinanceiro}#F

[Estoque]<Movimento>(Venda)|Imprimir!{vendaimprimir}
[Estoque]<Movimento>(Venda)|Excluir!{vendaexcluir}

[Estoque]<Movimento>(Movimento Venda Excluir Item){movimentovendaexcluiritem}

[Estoque]<Movimento>(Venda)|Incluir!{vendaincluir}      &VM
[Estoque]<Movimento>(Venda)|Alterar!{vendaalterar}

[Estoque]<Movimento>(Venda Retroativo)|Alterar!{vendaretroativoalterar}#T

[Estoque]<Movimento>(Venda)|Cancelar!{vendacancelar}
[Estoque]<Movimento>(Venda)|Retroativo!{vendaretroativo}

[Estoque]<Movimento>(Venda Muda Antigo){vendamudaantigo}

[Estoque]<Movimento>(Venda)|Valor!{vendavalor}      &VM

[Estoque]<Movimento>(Venda Vendedor)|Alterar!{vendaalterarvendedor}

[Estoque]<Movimento>(Venda)|Histórico!{vendahistorico}

[Estoque]<Movimento>(Venda Expedição){vendaexpedicao}

[Estoque]<Movimento>(Venda Muda Venda Pagamento A){vendamudavendapaga}

[Estoque]<Movimento>(Venda Altera Livre){vendaalteralivre}#T

[Estoque]<Movimento>(Venda Número Série){vendanumeroserie}#T

[Estoque]<Movimento>(OS)|Ver!{osver}      &VM

[Estoque]<Movimento>(Ordem de Serviço Financeiro)|Excluir!{ordemservicoexcluirfinanceiro}#F

[Estoque]<Movimento>(OS)|Excluir!{osexcluir}

[Estoque]<Movimento>(Movimento OS Excluir Item){movimentoosexcluiritem}

[Estoque]<Movimento>(OS)|Imprimir!{osimprimir}
[Estoque]<Movimento>(OS)|Alterar!{osalterar}

[Estoque]<Movimento>(OS Retroativo)|Alterar!{osretroativoalterar}#T

[Estoque]<Movimento>(OS Vendedor)|Alterar!{osalterarvendedor}

[Estoque]<Movimento>(OS)|Incluir!{osincluir}      &VM
[Estoque]<Movimento>(OS)|Cancelar!{oscancelar}

[Estoque]<Movimento>(OS Muda Antigo){osmudaantigo}

[Estoque]<Movimento>(OS Expedição){osexpedicao}

[Estoque]<Movimento>(OS Altera)|Valor!{osalteravalor}      &VM

[Estoque]<Movimento>(OS)|Retroativo!{osretroativo}

[Estoque]<Movimento>(OS Início Serviço)|Alterar!{osalterarinicioservico}

[Estoque]<Movimento>(OS Fim Serviço)|Alterar!{osalterarfimservico}

[Estoque]<Movimento>(Cancelada)|Ver!{canceladaver}
[Estoque]<Movimento>(Cancelada)|Imprimir!{canceladaimprimir}
[Estoque]<Movimento>(Cancelada)|Excluir!{canceladaexcluir}

[Estoque]<Movimento>(Movimento Venda Cancelada Excluir Item){movimentovendacanceladaexcluiritem}

[Estoque]<Movimento>(Cancelada)|Retroativo!{canceladaretroativo}

[Estoque]<Movimento>(Consignação)|Ver!{consignacaover}
[Estoque]<Movimento>(Consignação)|Converter!{consignacaoconverter}#T

[Estoque]<Movimento>(Venda Consignada excluir Financeiro){vendaconsignadaexcluirfinanceiro}#F

[Estoque]<Movimento>(Consignação)|Imprimir!{consignacaoimprimir}
[Estoque]<Movimento>(Consignação)|Excluir!{consignacaoexcluir}

[Estoque]<Movimento>(Movimento Consignação Excluir Item){movimentoconsignacaoexcluiritem}

[Estoque]<Movimento>(Consignação)|Incluir!{consignacaoincluir}
[Estoque]<Movimento>(Consignação)|Cancelar!{consignacaocancelar}
[Estoque]<Movimento>(Consignação)|Alterar!{consignacaoalterar}
[Estoque]<Movimento>(Consignação)|Retroativo!{consignacaoretroativo}

[Estoque]<Movimento>(Consignação Muda Antigo){consignacaomudaantigo}

[Estoque]<Movimento>(Consignação Altera)|Valor!{consignacaoalteravalor}

[Estoque]<Movimento>(Locação)|Ver!{locacaover}
[Estoque]<Movimento>(Locação)|Converter!{locacaoconverter}#T

[Estoque]<Movimento>(Locação Financeiro)|Excluir!{locacaoexcluirfinanceiro}#F

[Estoque]<Movimento>(Locação)|Imprimir!{locacaoimprimir}
[Estoque]<Movimento>(Locação)|Excluir!{locacaoexcluir}

[Estoque]<Movimento>(Locação Excluir Item){locacaoexcluiritem}

[Estoque]<Movimento>(Locação)|Incluir!{locacaoincluir}
[Estoque]<Movimento>(Locação)|Cancelar!{locacaocancelar}
[Estoque]<Movimento>(Locação)|Alterar!{locacaoalterar}
[Estoque]<Movimento>(Locação)|Retroativo!{locacaoretroativo}

[Estoque]<Movimento>(Locação Muda Antigo){locacaomudaantigo}

[Estoque]<Movimento>(Locação Altera)|Valor!{locacaoalteravalor}

[Estoque]<Movimento>(Teste)|Ver!{Testever}#T

[Estoque]<Movimento>(Pedido)|Ver!{pedidover}
[Estoque]<Movimento>(Pedido)|Converter!{pedidoconverter}#T

[Estoque]<Movimento>(Pedido Financeiro)|Excluir!{pedidoexcluirfinanceiro}#F

[Estoque]<Movimento>(Pedido)|Excluir!{pedidoexcluir}

[Estoque]<Movimento>(Movimento Pedido Excluir Item){movimentopedidoexcluiritem}

[Estoque]<Movimento>(Pedido)|Imprimir!{pedidoimprimir}
[Estoque]<Movimento>(Pedido)|Alterar!{pedidoalterar}
[Estoque]<Movimento>(Pedido)|Incluir!{pedidoincluir}
[Estoque]<Movimento>(Pedido)|Cancelar!{pedidocancelar}

[Estoque]<Movimento>(Pedido Muda Antigo){pedidomudaantigo}

[Estoque]<Movimento>(Pedido Vendedor)|Alterar!{pedidoalterarvendedor}

[Estoque]<Movimento>(Pedido)|Retroativo!{pedidoretroativo}
[Estoque]<Movimento>(Pedido)|Valor!{pedidovalor}
[Estoque]<Movimento>(Pedido)|Histórico!{pedidohistorico}

[Estoque]<Movimento>(Pedido Número Série){pedidonumeroserie}#T

[Estoque]<Movimento>(Pré-Pedido)|Ver!{prepedidover}
[Estoque]<Movimento>(Pré-Pedido)|Converter!{prepedidoconverter}#T

[Estoque]<Movimento>(Pré-Pedido Financeiro)|Excluir!{prepedidoexcluirfinanceiro}#F

[Estoque]<Movimento>(Pré-Pedido)|Imprimir!{prepedidoimprimir}
[Estoque]<Movimento>(Pré-Pedido)|Excluir!{prepedidoexcluir}

[Estoque]<Movimento>(Movimento Pré-Pedido Excluir Item){movimentoprepedidoexcluiritem}

[Estoque]<Movimento>(Pré-Pedido)|Incluir!{prepedidoincluir}
[Estoque]<Movimento>(Pré-Pedido)|Cancelar!{prepedidocancelar}

[Estoque]<Movimento>(Pré-Pedido Pagar){prepedidopagar}

[Estoque]<Movimento>(Pré-Pedido Vendedor)|Alterar!{prepedidoalterarvendedor}

[Estoque]<Movimento>(Pré-Pedido)|Alterar!{prepedidoalterar}
[Estoque]<Movimento>(Pré-Pedido)|Valor!{prepedidovalor}

[Estoque]<Movimento>(Pré-Pedido Data){prepedidodata}

[Estoque]<Movimento>(Transportes)|Ver!{transportesver}
[Estoque]<Movimento>(Transportes)|Imprimir!{transportesimprimir}
[Estoque]<Movimento>(Transportes)|Excluir!{transportesexcluir}

[Estoque]<Movimento>(Movimento Transportes Excluir Item){movimentotransportesexcluiritem}

[Estoque]<Movimento>(Transportes)|Incluir!{transportesincluir}
[Estoque]<Movimento>(Transportes)|Alterar!{transportesalterar}
[Estoque]<Movimento>(Transportes)|Cancelar!{transportescancelar}
[Estoque]<Movimento>(Transportes)|Retroativo!{transportesretroativo}

[Estoque]<Movimento>(Transportes Muda Antigo){transportesmudaantigo}
[Estoque]<Movimento>(Transportes Altera)|Valor!{transportesalteravalor}
[Estoque]<Movimento>(Frete)|Ver!{fretever}
[Estoque]<Movimento>(Frete)|Imprimir!{freteimprimir}
[Estoque]<Movimento>(Frete)|Excluir!{freteexcluir}
[Estoque]<Movimento>(Movimento Frete Excluir Item){movimentofreteexcluiritem}
[Estoque]<Movimento>(Frete)|Incluir!{freteincluir}
[Estoque]<Movimento>(Frete)|Alterar!{fretealterar}
[Estoque]<Movimento>(Frete)|Retroativo!{freteretroativo}
[Estoque]<Movimento>(Frete Muda Antigo){fretemudaantigo}
[Estoque]<Movimento>(Frete)|Valor!{fretevalor}
[Estoque]<Movimento>(Frete)|Histórico!{fretehistorico}
[Estoque]<Movimento>(Consumo)|Ver!{consumover}
[Estoque]<Movimento>(Consumo)|Imprimir!{consumoimprimir}
[Estoque]<Movimento>(Consumo)|Excluir!{consumoexcluir}
[Estoque]<Movimento>(Movimento Consumo Excluir Item){movimentoconsumoexcluiritem}
[Estoque]<Movimento>(Consumo)|Incluir!{consumoincluir}
[Estoque]<Movimento>(Consumo)|Alterar!{consumoalterar}
[Estoque]<Movimento>(Consumo)|Retroativo!{consumoretroativo}
[Estoque]<Movimento>(Consumo)|Histórico!{consumohistorico}
[Estoque]<Movimento>(Compra Consignada)|Ver!{compraconsignadaver}
[Estoque]<Movimento>(Compra Consignada excluir Financeiro){compraconsignadaexcluirfinanceiro}#F
[Estoque]<Movimento>(Compra Consignada)|Imprimir!{compraconsignadaimprimir}
[Estoque]<Movimento>(Compra Consignada)|Excluir!{compraconsignadaexcluir}
[Estoque]<Movimento>(Movimento Compra Consignada Excluir Item){movimentocompraconsignadaexcluiritem}
[Estoque]<Movimento>(Compra Consignada)|Incluir!{compraconsignadaincluir}
[Estoque]<Movimento>(Compra Consignada)|Alterar!{compraconsignadaalterar}
[Estoque]<Movimento>(Compra Consignada)|Retroativo!{compraconsignadaretroativo}
[Estoque]<Movimento>(Compra Consignada Muda Antigo){compraconsignadamudaantigo}
[Estoque]<Movimento>(Compra Consignada)|Valor!{compraconsignadavalor}
[Estoque]<Movimento>(Compra Consignada)|Histórico!{compraconsignadahistorico}
[Estoque]<Movimento>(Orçamento)|Ver!{orcamentover}      &VM
[Estoque]<Movimento>(Orçamento Financeiro)|Excluir!{orcamentoexcluirfinanceiro}#F
[Estoque]<Movimento>(Orçamento)|Imprimir!{orcamentoimprimir}
[Estoque]<Movimento>(Orçamento)|Excluir!{orcamentoexcluir}
[Estoque]<Movimento>(Movimento Orçamento Excluir Item){movimentoorcamentoexcluiritem}
[Estoque]<Movimento>(Orçamento)|Incluir!{orcamentoincluir}      &VM
[Estoque]<Movimento>(Orçamento)|Alterar!{orcamentoalterar}
[Estoque]<Movimento>(Orçamento Retroativo)|Alterar!{orcamentoretroativoalterar}#T
[Estoque]<Movimento>(Orçamento Vendedor)|Alterar!{orcamentoalterarvendedor}
[Estoque]<Movimento>(Orçamento Pagamento)|Lançar!{orcamentolancarpagamento}
[Estoque]<Movimento>(Orçamento)|Converter!{orcamentoconverter}#T
[Estoque]<Movimento>(Orçamento Muda Antigo){orcamentomudaantigo}
[Estoque]<Movimento>(Orçamento)|Valor!{orcamentovalor}      &VM
[Estoque]<Movimento>(Entrada Interna)|Ver!{internoentver}
[Estoque]<Movimento>(Entrada Interna)|Excluir!{internoentexcluir}
[Estoque]<Movimento>(Movimento Entrada Interna Excluir Item){movimentoentradainternaexcluiritem}
[Estoque]<Movimento>(Entrada Interna)|Imprimir!{internoentimprimir}
[Estoque]<Movimento>(Entrada Interna)|Alterar!{internoentalterar}
[Estoque]<Movimento>(Entrada Interna)|Incluir!{internoentincluir}
[Estoque]<Movimento>(Entrada Interna Muda Antigo){internoentmudaantigo}
[Estoque]<Movimento>(Entrada Interna)|Retroativo!{internoentretroativo}
[Estoque]<Movimento>(Entrada Interna)|Valor!{internoentvalor}
[Estoque]<Movimento>(Entrada Interna)|Histórico!{internoenthistorico}
[Estoque]<Movimento>(Entrada Interna Número Série){entradainternanumeroserie}#T
[Estoque]<Movimento>(Saída Interna)|Ver!{internosaiver}
[Estoque]<Movimento>(Saída Interna excluir Financeiro){saidainternaexcluirfinanceiro}#F
[Estoque]<Movimento>(Saída Interna)|Excluir!{internosaiexcluir}
[Estoque]<Movimento>(Movimento Saída Interna Excluir Item){movimentosaidainternaexcluiritem}
[Estoque]<Movimento>(Saída Interna)|Imprimir!{internosaiimprimir}
[Estoque]<Movimento>(Saída Interna)|Alterar!{internosaialterar}
[Estoque]<Movimento>(Saída Interna)|Incluir!{internosaiincluir}
[Estoque]<Movimento>(Interna Saída Muda Antigo){internasaimudaantigo}
[Estoque]<Movimento>(Interna Saída)|Cancelar!{internasaicancelar}
[Estoque]<Movimento>(Saída Interna)|Retroativo!{internosairetroativo}
[Estoque]<Movimento>(Saída Interna)|Valor!{internosaivalor}
[Estoque]<Movimento>(Saída Interna)|Histórico!{internosaihistorico}
[Estoque]<Movimento>(Saída Interna Número Série){saidainternanumeroserie}#T
[Estoque]<Movimento>(Perda)|Ver!{perdaver}
[Estoque]<Movimento>(Perda)|Excluir!{perdaexcluir}
[Estoque]<Movimento>(Perda Excluir Item){perdaexcluiritem}
[Estoque]<Movimento>(Perda)|Imprimir!{perdaimprimir}
[Estoque]<Movimento>(Perda)|Alterar!{perdaalterar}
[Estoque]<Movimento>(Perda)|Incluir!{perdaincluir}
[Estoque]<Movimento>(Perda Altera Data){perdaalteradata}
[Estoque]<Movimento>(Perda)|Retroativo!{perdaretroativo}
[Estoque]<Movimento>(Perda Altera)|Valor!{perdaalteravalor}
[Estoque]<Movimento>(Perda)|Histórico!{perdahistorico}
[Estoque]<Movimento>(Reserva)|Ver!{reservaver}
[Estoque]<Movimento>(Reserva)|Excluir!{reservaexcluir}
[Estoque]<Movimento>(Reserva)|Converter!{reservaconverter}
[Estoque]<Movimento>(Reserva Excluir Item){reservaexcluiritem}
[Estoque]<Movimento>(Reserva)|Imprimir!{reservaimprimir}
[Estoque]<Movimento>(Reserva)|Alterar!{reservaalterar}
[Estoque]<Movimento>(Reserva)|Incluir!{reservaincluir}
[Estoque]<Movimento>(Reserva Altera Data){reservaalteradata}
[Estoque]<Movimento>(Reserva Cancelada)|Ver!{reservacanceladaver}
[Estoque]<Movimento>(Reserva Cancelada)|Excluir!{reservacanceladaexcluir}
[Estoque]<Movimento>(Reserva Cancelada Excluir Item){reservacanceladaexcluiritem}
[Estoque]<Movimento>(Reserva Cancelada)|Imprimir!{reservacanceladaimprimir}
[Estoque]<Movimento>(Grade Saída)|Ver!{gradesaidaver}
[Estoque]<Movimento>(Grade Saída)|Excluir!{gradesaidaexcluir}
[Estoque]<Movimento>(Grade Saída Excluir Item){gradesaidaexcluiritem}
[Estoque]<Movimento>(Grade Saída)|Imprimir!{gradesaidaimprimir}
[Estoque]<Movimento>(Grade Saída)|Alterar!{gradesaidaalterar}
[Estoque]<Movimento>(Grade Saída)|Incluir!{gradesaidaincluir}
[Estoque]<Movimento>(Grade Saída Altera Data){gradesaidaalteradata}
[Estoque]<Movimento>(Grade Saída)|Retroativo!{gradesaidaretroativo}
[Estoque]<Movimento>(Grade Saída Altera)|Valor!{gradesaidaalteravalor}
[Estoque]<Movimento>(Grade Saída)|Histórico!{gradesaidahistorico}
[Estoque]<Movimento>(Grade Entrada)|Ver!{gradeentradaver}
[Estoque]<Movimento>(Grade Entrada)|Excluir!{gradeentradaexcluir}
[Estoque]<Movimento>(Grade Entrada Excluir Item){gradeentradaexcluiritem}
[Estoque]<Movimento>(Grade Entrada)|Imprimir!{gradeentradaimprimir}
[Estoque]<Movimento>(Grade Entrada)|Alterar!{gradeentradaalterar}
[Estoque]<Movimento>(Grade Entrada)|Incluir!{gradeentradaincluir}
[Estoque]<Movimento>(Grade Entrada Altera Data){gradeentradaalteradata}
[Estoque]<Movimento>(Grade Entrada)|Retroativo!{gradeentradaretroativo}
[Estoque]<Movimento>(Grade Entrada Altera)|Valor!{gradeentradaalteravalor}
[Estoque]<Movimento>(Grade Entrada)|Histórico!{gradeentradahistorico}
[Estoque]<Movimento>(Devolução Cliente)|Ver!{devclientever}
[Estoque]<Movimento>(Devolução Cliente)|Excluir!{devclienteexcluir}
[Estoque]<Movimento>(Movimento Devolução Cliente Excluir Item){movimentodevolucaoclienteexcluiritem}
[Estoque]<Movimento>(Devolução Cliente)|Imprimir!{devclienteimprimir}
[Estoque]<Movimento>(Devolução Cliente)|Alterar!{devclientealterar}
[Estoque]<Movimento>(Devolução Cliente)|Incluir!{devclienteincluir}
[Estoque]<Movimento>(Devolução Cliente)|Cancelar!{devclientecancelar}
[Estoque]<Movimento>(Devolução Cliente Muda Antigo){devclientemudaantigo}
[Estoque]<Movimento>(Devolução Cliente)|Retroativo!{devclienteretroativo}
[Estoque]<Movimento>(Devolução Cliente)|Valor!{devclientevalor}
[Estoque]<Movimento>(Devolução Cliente)|Histórico!{devclientehistorico}
[Estoque]<Movimento>(Devolução Cliente Número Série){devolucaoclientenumeroserie}#T
[Estoque]<Movimento>(Devolução Fornecedor)|Ver!{devfornecedorver}
[Estoque]<Movimento>(Devolução Fornecedor)|Excluir!{devfornecedorexcluir}
[Estoque]<Movimento>(Movimento Devolução Fornecedor Excluir Item){movimentodevolucaofornecedorexcluiritem}
[Estoque]<Movimento>(Devolução Fornecedor)|Imprimir!{devfornecedorimprimir}
[Estoque]<Movimento>(Devolução Fornecedor)|Alterar!{devfornecedoralterar}
[Estoque]<Movimento>(Devolução Fornecedor)|Incluir!{devfornecedorincluir}
[Estoque]<Movimento>(Devolução Fornecedor)|Cancelar!{devfornecedorcancelar}
[Estoque]<Movimento>(Devolução Fornecedor Muda Antigo){devfornecedormudaantigo}
[Estoque]<Movimento>(Devolução Fornecedor)|Valor!{devfornecedorvalor}
[Estoque]<Movimento>(Devolução Fornecedor)|Histórico!{devfornecedorhistorico}
[Estoque]<Movimento>(Devolução Fornecedor)|Retroativo!{devolucaofornecedorretroativo}
[Estoque]<Movimento>(Devolução Fornecedor Número Série){devolucaofornecedornumeroserie}#T
[Estoque]<Movimento>(Movimento Entrega)|Incluir!{moventregaincluir}
[Estoque]<Movimento>(Movimento Entrega)|Alterar!{moventregaalterar}
[Estoque]<Movimento>(Movimento Entrega)|Excluir!{moventregaexcluir}
[Estoque]<Movimento>(Movimento Montagem)|Incluir!{movmontagemincluir}
[Estoque]<Movimento>(Movimento Montagem)|Alterar!{movmontagemalterar}
[Estoque]<Movimento>(Movimento Montagem)|Excluir!{movmontagemexcluir}
[Estoque]<Movimento>(Movimento Assistência)|Incluir!{movassistenciaincluir}
[Estoque]<Movimento>(Movimento Assistência)|Alterar!{movassistenciaalterar}
[Estoque]<Movimento>(Movimento Assistência)|Excluir!{movassistenciaexcluir}
[Estoque]<Movimento>(Movimento Fábrica)|Incluir!{movfabricaincluir}
[Estoque]<Movimento>(Movimento Fábrica)|Alterar!{movfabricaalterar}
[Estoque]<Movimento>(Movimento Fábrica)|Excluir!{movfabricaexcluir}
[Estoque]<Movimento>(Compra)|Ver!{compraver}
[Estoque]<Movimento>(Compra Financeiro)|Excluir!{compraexcluirfinanceiro}#F
[Estoque]<Movimento>(Compra)|Imprimir!{compraimprimir}
[Estoque]<Movimento>(Compra)|Excluir!{compraexcluir}
[Estoque]<Movimento>(Movimento Compra Excluir Item){movimentocompraexcluiritem}
[Estoque]<Movimento>(Compra)|Incluir!{compraincluir}
[Estoque]<Movimento>(Compra)|Alterar!{compraalterar}
[Estoque]<Movimento>(Compra)|Retroativo!{compraretroativo}
[Estoque]<Movimento>(Compra)|Histórico!{comprahistorico}
[Estoque]<Movimento>(Compra Muda Antigo){compramudaantigo}
[Estoque]<Movimento>(Compra)|Valor!{compravalor}
[Estoque]<Movimento>(Compra Número Série){compranumeroserie}#T
[Estoque]<Movimento>(Compra Preço Venda)|Ver!{compraverprecovenda}
[Estoque]<Movimento>(Compra Preço Venda)|Alterar!{compraalterarprecovenda}
[Estoque]<Movimento>(Devolução Consignação)|Ver!{devconsignacaover}
[Estoque]<Movimento>(Devolução Consignação)|Converter!{devconsignacaoconverter}#T
[Estoque]<Movimento>(Devolução Consignação)|Excluir!{devconsignacaoexcluir}
[Estoque]<Movimento>(Movimento Devolução Consignação Excluir Item){movimentodevolucaoconsignacaoexcluiritem}
[Estoque]<Movimento>(Devolução Consignação)|Imprimir!{devconsignacaoimprimir}
[Estoque]<Movimento>(Devolução Consignação)|Alterar!{devconsignacaoalterar}
[Estoque]<Movimento>(Devolução Consignação)|Incluir!{devconsignacaoincluir}
[Estoque]<Movimento>(Devolução Consignação)|Cancelar!{devconsignacaocancelar}
[Estoque]<Movimento>(Devolução Consignação Muda Antigo){devconsignacaomudaantigo}
[Estoque]<Movimento>(Devolução Consignação)|Retroativo!{devconsignacaoretroativo}
[Estoque]<Movimento>(Devolução Consignação)|Valor!{devconsignacaovalor}
[Estoque]<Movimento>(Devolução Consignação)|Histórico!{devconsignacaohistorico}
[Estoque]<Movimento>(Pedido Fornecedor)|Ver!{pedidofornver}
[Estoque]<Movimento>(Pedido Fornecedor)|Converter!{pedidofornconverter}#T
[Estoque]<Movimento>(Pedido Fornecedor)|Excluir!{pedidofornexcluir}
[Estoque]<Movimento>(Movimento Pedido Fornecedor Excluir Item){movimentopedidofornecedorxcluiritem}
[Estoque]<Movimento>(Pedido Fornecedor)|Imprimir!{pedidofornimprimir}
[Estoque]<Movimento>(Pedido Fornecedor)|Alterar!{pedidofornalterar}
[Estoque]<Movimento>(Pedido Fornecedor)|Incluir!{pedidofornincluir}
[Estoque]<Movimento>(Pedido Fornecedor Muda Antigo){pedidofornmudaantigo}
[Estoque]<Movimento>(Pedido Fornecedor)|Retroativo!{pedidofornretroativo}
[Estoque]<Movimento>(Pedido Fornecedor)|Valor!{pedidofornvalor}
[Estoque]<Movimento>(Expedição)|Ver!{expedicaover}
[Estoque]<Movimento>(Expedição)|Excluir!{expedicaoexcluir}
[Estoque]<Movimento>(Movimento Expedição Excluir Item){movimentoexpedicaoexcluiritem}
[Estoque]<Movimento>(Expedição)|Imprimir!{expedicaoimprimir}
[Estoque]<Movimento>(Expedição)|Alterar!{expedicaoalterar}
[Estoque]<Movimento>(Expedição Muda Antigo){expedicaomudaantigo}
[Estoque]<Movimento>(Expedição)|Retroativo!{expedicaoretroativo}
[Estoque]<Movimento>(Expedição)|Histórico!{expedicaohistorico}

[Estoque]<Nota Fiscal Eletrônica Serviço>(Eletrônica Serviço)|Acesso!{notaeletronicaservicoacesso}#T

[Estoque]<Nota Fiscal Eletrônica>(Eletrônica)|Acesso!{notaeletronicaacesso}#T
[Estoque]<Nota Fiscal Eletrônica>(Eletrônica)|Emitir!{notaeletronicaemitir}#F
[Estoque]<Nota Fiscal Eletrônica>(Eletrônica)|Configurar!{notaeletronicaconfigurar}#F
[Estoque]<Nota Fiscal Eletrônica>(Nota Eletrônica excluir DANFE){notaeletronicaexcluirdanfe}#F
[Estoque]<Nota Fiscal Eletrônica>(Nota Eletrônica Emitir Fora Sequência){notaeletronicaemitirforasequencia}#F
[Estoque]<Nota Fiscal Eletrônica>(NF-e Altera Configuração Fiscal){nfealteraconfigfiscal}#T

[Estoque]<Nota Fiscal Consumidor>(NFC-e)|Acesso!{nfceacesso}#T
[Estoque]<Nota Fiscal Consumidor>(NFC-e)|Emitir!{nfceemitir}#T
[Estoque]<Nota Fiscal Consumidor>(NFC-e)|Configurar!{nfceconfigurar}#T
[Estoque]<Nota Fiscal Consumidor>(NFC-e DANFE)|Excluir!{nfceexcluirdanfe}#T
[Estoque]<Nota Fiscal Consumidor>(NFC-e Altera Configuração Fiscal){nfcealteraconfigfiscal}#T

[Estoque]<Certificado digital>(Certificado Altera Configuração Fiscal){certificadoalteraconfigfiscal}#T

[Pet clínica]<Atendimento>(Atendimento)|Ver!{petatendimentover}#T
[Pet clínica]<Atendimento>(Pet Libera Pendência Financeira){petliberapendenciafinanceira}#T

[Pet clínica]<Tabela Especialidade>(Especialidade Pet)|Ver!{especialidadepetver}#T

[Pet clínica]<Tabela de Raça>(Raça)|Ver!{petracaver}#T
[Pet clínica]<Tabela de Raça>(Raça)|Incluir!{petracaincluir}
[Pet clínica]<Tabela de Raça>(Raça)|Excluir!{petracaexcluir}
[Pet clínica]<Tabela de Raça>(Raça)|Alterar!{petracaalterar}

[Pet clínica]<Tabela de Pelagem>(Pelagem)|Ver!{petpelagemver}#T
[Pet clínica]<Tabela de Pelagem>(Pelagem)|Incluir!{petpelagemincluir}
[Pet clínica]<Tabela de Pelagem>(Pelagem)|Alterar!{petpelagemalterar}
[Pet clínica]<Tabela de Pelagem>(Pelagem)|Excluir!{petpelagemexcluir}
[Pet clínica]<Tabela de Pelagem>(Pelagem)|Imprimir!{petpelagemimprimir}

[Pet clínica]<Tabela de Espécie>(Espécie)|Ver!{petespeciever}#T
[Pet clínica]<Tabela de Espécie>(Espécie)|Incluir!{petespecieincluir}
[Pet clínica]<Tabela de Espécie>(Espécie)|Alterar!{petespeciealterar}
[Pet clínica]<Tabela de Espécie>(Espécie)|Excluir!{petespecieexcluir}

[Pet clínica]<Tabela de Patologia>(Patologia)|Ver!{petpatologiaver}#T
[Pet clínica]<Tabela de Patologia>(Patologia)|Incluir!{petpatologiaincluir}
[Pet clínica]<Tabela de Patologia>(Patologia)|Alterar!{petpatologiaalterar}
[Pet clínica]<Tabela de Patologia>(Patologia)|Excluir!{petpatologiaexcluir}
[Pet clínica]<Tabela de Patologia>(Patologia)|Imprimir!{petpatologiaimprimir}

[Pet clínica]<Marcação de Consulta>(Consulta)|Ver!{petconsultaver}#T

[Pet clínica]<Cadastro de Veterinário>(Veterinário)|Ver!{petveterinariover}#T
[Pet clínica]<Cadastro de Veterinário>(Veterinário)|Excluir!{veterinarioexcluir}
[Pet clínica]<Cadastro de Veterinário>(Veterinário)|Incluir!{veterinarioincluir}
[Pet clínica]<Cadastro de Veterinário>(Veterinário)|Alterar!{veterinarioalterar}

[Pet clínica]<Sala de Espera>(Recepção)|Ver!{petrecepcaover}#T

[Pet clínica]<Serviços>(Serviço)|Ver!{petservicover}#T
[Pet clínica]<Serviços>(Pet Serviço alterar Preço){petservicoalterarpreco}#F

[Pet clínica]<Tabelas>(Dose Vacina)|Ver!{petdosevacinaver}
[Pet clínica]<Tabelas>(Dose Vacina)|Incluir!{petdosevacinaincluir}
[Pet clínica]<Tabelas>(Dose Vacina)|Alterar!{petdosevacinaalterar}
[Pet clínica]<Tabelas>(Dose Vacina)|Excluir!{petdosevacinaexcluir}
[Pet clínica]<Tabelas>(Vacina)|Ver!{petvacinaver}#T
[Pet clínica]<Tabelas>(Vacina)|Incluir!{petvacinaincluir}#T
[Pet clínica]<Tabelas>(Vacina)|Alterar!{petvacinaalterar}#T
[Pet clínica]<Tabelas>(Vacina)|Excluir!{petvacinaexcluir}#T
[Pet clínica]<Tabelas>(Vacina)|Imprimir!{petvacinaimprimir}#T
[Pet clínica]<Tabelas>(Ocorrência)|Ver!{petocorrenciaver}#T
[Pet clínica]<Tabelas>(Ocorrência)|Incluir!{petocorrenciaincluir}#T
[Pet clínica]<Tabelas>(Ocorrência)|Alterar!{petocorrenciaalterar}#T
[Pet clínica]<Tabelas>(Ocorrência)|Excluir!{petocorrenciaexcluir}#T
[Pet clínica]<Tabelas>(Ocorrência)|Imprimir!{petocorrenciaimprimir}#T
[Pet clínica]<Tabelas>(Medicamento)|Ver!{petmedicamentover}
[Pet clínica]<Tabelas>(Medicamento)|Incluir!{petmedicamentoincluir}
[Pet clínica]<Tabelas>(Medicamento)|Alterar!{petmedicamentoalterar}
[Pet clínica]<Tabelas>(Medicamento)|Excluir!{petmedicamentoexcluir}
[Pet clínica]<Tabelas>(Medicamento)|Imprimir!{petmedicamentoimprimir}
[Pet clínica]<Tabelas>(Exame)|Ver!{petexamever}
[Pet clínica]<Tabelas>(Exame)|Incluir!{petexameincluir}
[Pet clínica]<Tabelas>(Exame)|Alterar!{petexamealterar}
[Pet clínica]<Tabelas>(Exame)|Excluir!{petexameexcluir}
[Pet clínica]<Tabelas>(Situação)|Ver!{petsituacaover}
[Pet clínica]<Tabelas>(Situação)|Incluir!{petsituacaoincluir}
[Pet clínica]<Tabelas>(Situação)|Alterar!{petsituacaoalterar}
[Pet clínica]<Tabelas>(Situação)|Excluir!{petsituacaoexcluir}
[Pet clínica]<Tabelas>(Situação)|Imprimir!{petsituacaoimprimir}
[Pet clínica]<Tabelas>(Habitação)|Ver!{pethabitacaover}
[Pet clínica]<Tabelas>(Habitação)|Incluir!{pethabitacaoincluir}
[Pet clínica]<Tabelas>(Habitação)|Alterar!{pethabitacaoalterar}
[Pet clínica]<Tabelas>(Habitação)|Excluir!{pethabitacaoexcluir}
[Pet clínica]<Tabelas>(Laboratório)|Ver!{petlaboratoriover}
[Pet clínica]<Tabelas>(Laboratório)|Incluir!{petlaboratorioincluir}
[Pet clínica]<Tabelas>(Laboratório)|Alterar!{petlaboratorioalterar}
[Pet clínica]<Tabelas>(Laboratório)|Excluir!{petlaboratorioexcluir}

[Pet clínica]<Cadastro de animais>(Exame Animal)|Ver!{petexameanimalver}
[Pet clínica]<Cadastro de animais>(Exame Animal)|Incluir!{petexameanimalincluir}
[Pet clínica]<Cadastro de animais>(Exame Animal)|Alterar!{petexameanimalalterar}
[Pet clínica]<Cadastro de animais>(Exame Animal)|Excluir!{petexameanimalexcluir}
[Pet clínica]<Cadastro de animais>(Exame Animal)|Imprimir!{petexameanimalimprimir}
[Pet clínica]<Cadastro de animais>(Exame Animal Foto)|Ver!{petexameanimalfotover}
[Pet clínica]<Cadastro de animais>(Exame Animal Foto)|Incluir!{petexameanimalfotoincluir}
[Pet clínica]<Cadastro de animais>(Exame Animal Foto)|Alterar!{petexameanimalfotoalterar}
[Pet clínica]<Cadastro de animais>(Exame Animal Foto)|Excluir!{petexameanimalfotoexcluir}
[Pet clínica]<Cadastro de animais>(Exame Animal Foto)|Imprimir!{petexameanimalfotoimprimir}
[Pet clínica]<Cadastro de animais>(Animal)|Ver!{petanimalver}
[Pet clínica]<Cadastro de animais>(Animal)|Incluir!{petanimalincluir}
[Pet clínica]<Cadastro de animais>(Animal)|Alterar!{petanimalalterar}
[Pet clínica]<Cadastro de animais>(Animal)|Excluir!{petanimalexcluir}
[Pet clínica]<Cadastro de animais>(Animal)|Imprimir!{petanimalimprimir}
[Pet clínica]<Cadastro de animais>(Animal Peso)|Ver!{petanimalpesover}
[Pet clínica]<Cadastro de animais>(Animal Peso)|Incluir!{petanimalpesoincluir}
[Pet clínica]<Cadastro de animais>(Animal Peso)|Alterar!{petanimalpesoalterar}
[Pet clínica]<Cadastro de animais>(Animal Peso)|Excluir!{petanimalpesoexcluir}
[Pet clínica]<Cadastro de animais>(Animal Peso)|Imprimir!{petanimalpesoimprimir}

[Gráficos]<Acesso a gráficos gerais>(Gráfico)|Ver!{graficover}#T

[Gráficos]<Financeiro>(Gráfico Financeira Comparativo Anual){grafincomparativoanual}#T
[Gráficos]<Financeiro>(Gráfico Financeira Comparativo Saldo){grafincomparativosaldo}
[Gráficos]<Financeiro>(Gráfico Financeira Distribuição Entrada){grafindistribuicaoentrada}
[Gráficos]<Financeiro>(Gráfico Financeira Distribuição Saída){grafindistribuicaosaida}
[Gráficos]<Financeiro>(Gráfico Financeira Saldo Líquido){grafinsaldoliquido}
[Gráficos]<Financeiro>(Gráfico Financeira Previsão Lucro){grafinprevisaolucro}#T

[Gráficos]<Estoque>(Gráfico Estoque Comparativo){graestcomparativo}
[Gráficos]<Estoque>(Gráfico Estoque Melhor Vendedor){graestmelhorvendedor}
[Gráficos]<Estoque>(Gráfico Estoque Movimento Ano Mês){graestmovimentoanomes}
[Gráficos]<Estoque>(Gráfico Estoque Movimento Dia){graestmovimentodia}
[Gráficos]<Estoque>(Gráfico Estoque Movimento Mídia){graestmovimentomidia}
[Gráficos]<Estoque>(Gráfico Estoque Venda Pedido){graestvendapedido}
[Gráficos]<Estoque>(Gráfico Estoque Venda Pedido Atividade){graestvendapedidoatividade}

[Financeiro]<Tabelas>(C Principal)|Ver!{cprvercprincipal}
[Financeiro]<Tabelas>(C Principal)|Imprimir!{cprimprimircprincipal}
[Financeiro]<Tabelas>(C Principal)|Excluir!{cprexcluircprincipal}
[Financeiro]<Tabelas>(C Principal)|Incluir!{cprincluircprincipal}
[Financeiro]<Tabelas>(C Principal)|Alterar!{cpralterarcprincipal}
[Financeiro]<Tabelas>(C Secundário)|Ver!{cprvercsecundario}
[Financeiro]<Tabelas>(C Secundário)|Imprimir!{cprimprimircsecundario}
[Financeiro]<Tabelas>(C Secundário)|Excluir!{cprexcluircsecundario}
[Financeiro]<Tabelas>(C Secundário)|Incluir!{cprincluircsecundario}
[Financeiro]<Tabelas>(C Secundário)|Alterar!{cpralterarcsecundario}
[Financeiro]<Tabelas>(Principal e Secundário)|Ver!{cprverprisec}
[Financeiro]<Tabelas>(Principal e Secundário)|Imprimir!{cprimprimirprisec}
[Financeiro]<Tabelas>(Principal e Secundário)|Excluir!{cprexcluirprisec}
[Financeiro]<Tabelas>(Principal e Secundário)|Incluir!{cprincluirprisec}
[Financeiro]<Tabelas>(Principal e Secundário)|Alterar!{cpralterarprisec}
[Financeiro]<Tabelas>(Master)|Ver!{masterver}
[Financeiro]<Tabelas>(Master)|Imprimir!{masterimprimir}
[Financeiro]<Tabelas>(Master)|Excluir!{masterexcluir}
[Financeiro]<Tabelas>(Master)|Incluir!{masterincluir}
[Financeiro]<Tabelas>(Master)|Alterar!{masteralterar}
[Financeiro]<Tabelas>(Rateio)|Ver!{verrateio}
[Financeiro]<Tabelas>(Rateio)|Imprimir!{imprimirrateio}
[Financeiro]<Tabelas>(Rateio)|Excluir!{excluirrateio}
[Financeiro]<Tabelas>(Rateio)|Incluir!{incluirrateio}
[Financeiro]<Tabelas>(Rateio)|Alterar!{alterarrateio}

[Financeiro]<Banco>(Extrato){cprextrato}
[Financeiro]<Banco>(Fazer DOC){cprfazerdoc}
[Financeiro]<Banco>(Investimento)|Acesso!{cpracessoinvestimento}
[Financeiro]<Banco>(Banco)|Ver!{cprverbanco}
[Financeiro]<Banco>(Banco)|Incluir!{cprincluirbanco}
[Financeiro]<Banco>(Banco)|Excluir!{cprexcluirbanco}
[Financeiro]<Banco>(Banco)|Alterar!{cpralterarbanco}
[Financeiro]<Banco>(Banco)|Imprimir!{cprimprimirbanco}
[Financeiro]<Banco>(Conta)|Ver!{cprverconta}
[Financeiro]<Banco>(Conta)|Incluir!{cprincluirconta}
[Financeiro]<Banco>(Conta)|Excluir!{cprexcluirconta}
[Financeiro]<Banco>(Conta)|Alterar!{cpralterarconta}
[Financeiro]<Banco>(Desativar Conta)|Alterar!{cpralterardesativarconta}#F
[Financeiro]<Banco>(Conta)|Imprimir!{cprimprimirconta}
[Financeiro]<Banco>(Saldo)|Ver!{cprversaldo}
[Financeiro]<Banco>(Saldo)|Imprimir!{cprimprimirsaldo}

[Financeiro]<Contas>(Documento)|Excluir!{cprdocexcluir}#F
[Financeiro]<Contas>(Pagar)|Ver!{cprverpagar}
[Financeiro]<Contas>(Pagar)|Excluir!{cprexcluirpagar}
[Financeiro]<Contas>(Pagar)|Imprimir!{cprimprimirpagar}
[Financeiro]<Contas>(Pagar)|Alterar!{cpralterarpagar}
[Financeiro]<Contas>(Pagar)|Incluir!{cprincluirpagar}
[Financeiro]<Contas>(Distribuir Pagar){cprdistribuirpagar}
[Financeiro]<Contas>(Ratear Pagar){cprratiarpagar}#T
[Financeiro]<Contas>(Comissão Pagar){cprcomissaopagar}
[Financeiro]<Contas>(Muda Pagar)|Valor!{cprmudavalorpagar}
[Financeiro]<Contas>(Pagar Nota Fiscal)|Alterar!{cpralterarpagarnotafiscal}
[Financeiro]<Contas>(Conciliar Pagar){cprconciliarpagar}
[Financeiro]<Contas>(Pagamento Pagar)|Retroativo!{cprpagamentoretroativopagar}
[Financeiro]<Contas>(Tipo Lançamento Pagar)|Alterar!{cpralterartipolancamentopagar}#T
[Financeiro]<Contas>(Clonar Distribuidor){cprclonardistribuidor}#F
[Financeiro]<Contas>(Receber)|Ver!{cprverreceber}
[Financeiro]<Contas>(Receber)|Excluir!{cprexcluirreceber}
[Financeiro]<Contas>(Receber)|Imprimir!{cprimprimirreceber}
[Financeiro]<Contas>(Ratear Receber){cprratiarreceber}#T
[Financeiro]<Contas>(Receber)|Alterar!{cpralterarreceber}
[Financeiro]<Contas>(A NFS-e)|Emitir!{cpraemitirnfes}
[Financeiro]<Contas>(Receber Boleto)|Alterar!{cpralterarreceberboleto}
[Financeiro]<Contas>(Receber Nota Fiscal)|Alterar!{cpralterarrecebernotafiscal}
[Financeiro]<Contas>(Receber Protocolo)|Alterar!{cpralterarreceberprotocolo}
[Financeiro]<Contas>(Receber)|Incluir!{cprincluirreceber}
[Financeiro]<Contas>(Distribuir Receber){cprdistribuirreceber}
[Financeiro]<Contas>(Comissão Receber){cprcomissaoreceber}
[Financeiro]<Contas>(Muda Receber)|Valor!{cprmudavalorreceber}
[Financeiro]<Contas>(Alterar Cliente Receber){cpraltclireceber}#T
[Financeiro]<Contas>(Alterar Documento Receber){cpraltdocreceber}#T
[Financeiro]<Contas>(Alterar Emissão Receber){cpraltemireceber}#T
[Financeiro]<Contas>(Alterar Data Vencimento){cpraltdatavencimento}#T
[Financeiro]<Contas>(Tipo Lançamento Receber)|Alterar!{cpralterartipolancamentoreceber}#T
[Financeiro]<Contas>(Conciliar Receber){cprconciliarreceber}
[Financeiro]<Contas>(Pagamento Receber)|Retroativo!{cprpagamentoretroativoreceber}
[Financeiro]<Contas>(Pago)|Ver!{cprverpago}
[Financeiro]<Contas>(Pago)|Excluir!{cprexcluirpago}
[Financeiro]<Contas>(Pago)|Imprimir!{cprimprimirpago}
[Financeiro]<Contas>(Pago)|Alterar!{cpralterarpago}
[Financeiro]<Contas>(Pago)|Incluir!{cprincluirpago}
[Financeiro]<Contas>(Ratear Pago){cprratiarpago}#T
[Financeiro]<Contas>(Distribuir Pago){cprdistribuirpago}
[Financeiro]<Contas>(Comissão Pago){cprcomissaopago}
[Financeiro]<Contas>(Pago Nota Fiscal)|Alterar!{cpralterarpagonotafiscal}
[Financeiro]<Contas>(Muda Pago)|Valor!{cprmudavalorpago}
[Financeiro]<Contas>(Tipo Lançamento Pago)|Alterar!{cpralterartipolancamentopago}#T
[Financeiro]<Contas>(Conciliar Pago){cprconciliarpago}
[Financeiro]<Contas>(Pagamento Pago)|Retroativo!{cprpagamentoretroativopago}
[Financeiro]<Contas>(Perdido)|Ver!{cprverperdido}
[Financeiro]<Contas>(Perdido)|Excluir!{cprexcluirperdido}
[Financeiro]<Contas>(Perdido)|Imprimir!{cprimprimirperdido}
[Financeiro]<Contas>(Perdido)|Alterar!{cpralterarperdido}
[Financeiro]<Contas>(Perdido)|Incluir!{cprincluirperdido}
[Financeiro]<Contas>(Conciliar Perdido){cprconciliarperdido}
[Financeiro]<Contas>(Recebido)|Ver!{cprverrecebido}
[Financeiro]<Contas>(Recebido)|Excluir!{cprexcluirrecebido}
[Financeiro]<Contas>(Recebido)|Imprimir!{cprimprimirrecebido}
[Financeiro]<Contas>(Recebido)|Alterar!{cpralterarrecebido}
[Financeiro]<Contas>(Recebido Boleto)|Alterar!{cpralterarrecebidoboleto}
[Financeiro]<Contas>(Recebido Nota Fiscal)|Alterar!{cpralterarrecebebidonotafiscal}
[Financeiro]<Contas>(Recebido)|Incluir!{cprincluirrecebido}
[Financeiro]<Contas>(Ratear Recebido){cprratiarrecebido}#T
[Financeiro]<Contas>(Distribuir Recebido){cprdistribuirrecebido}
[Financeiro]<Contas>(Comissão Recebido){cprcomissaorecebido}
[Financeiro]<Contas>(Recebido Protocolo)|Alterar!{cpralterarrecebidoprotocolo}
[Financeiro]<Contas>(Muda Recebido)|Valor!{cprmudavalorrecebido}
[Financeiro]<Contas>(Tipo Lançamento Recebido)|Alterar!{cpralterartipolancamentorecebido}#T
[Financeiro]<Contas>(Conciliar Recebido){cprconciliarrecebido}
[Financeiro]<Contas>(Pagamento Recebido)|Retroativo!{cprpagamentoretroativorecebido}
[Financeiro]<Contas>(Comissão Pagas)|Ver!{cprvercomissaopagas}
[Financeiro]<Contas>(Comissão Pagas)|Excluir!{cprexcluircomissaopagas}
[Financeiro]<Contas>(Comissão Pagas)|Imprimir!{cprimprimircomissaopagas}
[Financeiro]<Contas>(Comissão Pagas)|Alterar!{cpralterarcomissaopagas}
[Financeiro]<Contas>(Ratear Comissão Pagas){cprratiarcomissaopagas}#T
[Financeiro]<Contas>(Comissão Pagas)|Incluir!{cprincluircomissaopagas}
[Financeiro]<Contas>(Comissão Pagamento A Nota Fiscal)|Alterar!{cpralterarcomissaopaganotafiscal}
[Financeiro]<Contas>(Conciliar Comissão Pagas){cprconciliarcomissaopagas}
[Financeiro]<Contas>(Pagamento com Pagas)|Retroativo!{cprpagamentoretroativocompagas}
[Financeiro]<Contas>(Comissão Pagas Altera)|Valor!{cprcomissaopagasalteravalor}
[Financeiro]<Contas>(Tipo Lançamento Comissão Pagas)|Alterar!{cpralterartipolancamentocomissaopagas}#T
[Financeiro]<Contas>(Comissão Pagar)|Ver!{cprvercomissaopagar}
[Financeiro]<Contas>(Comissão Pagar)|Excluir!{cprexcluircomissaopagar}
[Financeiro]<Contas>(Comissão Pagar)|Imprimir!{cprimprimircomissaopagar}
[Financeiro]<Contas>(Ratear Comissão Pagar){cprratiarcomissaopagar}#T
[Financeiro]<Contas>(Comissão Pagar)|Alterar!{cpralterarcomissaopagar}
[Financeiro]<Contas>(Comissão Pagar)|Incluir!{cprincluircomissaopagar}
[Financeiro]<Contas>(Conciliar Comissão Pagar){cprconciliarcomissaopagar}
[Financeiro]<Contas>(Comissão Pagar Nota Fiscal)|Alterar!{cpralterarcomissaopagarnotafiscal}
[Financeiro]<Contas>(Pagamento com Pagar)|Retroativo!{cprpagamentoretroativocompagar}
[Financeiro]<Contas>(Comissão Pagar Altera)|Valor!{cprcomissaopagaralteravalor}
[Financeiro]<Contas>(Tipo Lançamento Comissão Pagar)|Alterar!{cpralterartipolancamentocomissaopagar}#T
[Financeiro]<Contas>(Conciliado)|Alterar!{cpralterarconciliado}
[Financeiro]<Contas>(Usuário Logado)|Ver!{cprverusuariologado}#T
[Financeiro]<Contas>(Conciliado)|Excluir!{cprexcluirconciliado}
[Financeiro]<Contas>(Financeiro Baixa Múltipla){financeirobaixamultipla}
[Financeiro]<Contas>(ver)|Histórico!{cprverhistorico}
[Financeiro]<Contas>(Desfazer Rateio){cprdesfazerrateio}#F
[Financeiro]<Contas>(Desfazer Distribuir){cprdesfazerdistribuir}#F

[Relatório]<Acesso a Relatórios>(DRE)|Ver!{drever}#F
[Relatório]<Acesso a Relatórios>(Movimentação por Grade){movimentacaoporgrade}#T
[Relatório]<Acesso a Relatórios>(Geral Relatório)|Ver!{geralrelatoriover}
[Relatório]<Acesso a Relatórios>(Comissão)|Ver!{relatoriocomissaover}
[Relatório]<Acesso a Relatórios>(Relatório Comissão Pagamento Cliente){relatoriocomissaopagamentocliente}#T
[Relatório]<Acesso a Relatórios>(Financeiro)|Ver!{relatoriofinanceirover}
[Relatório]<Acesso a Relatórios>(Financeiro)|Acesso!{relatoriofinanceiroacesso}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Cliente Sintético){relatoriofinanceiroclientesintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Cliente Analítico){relatoriofinanceiroclienteanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Data Pagamento){relatoriofinanceirodatapagamento}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Data Vencimento Sintético){relatoriofinanceirodatavencimentosintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Data Vencimento Super Sintético){relatoriofinanceirodatavencimentosupersintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Extrato por Cliente){relatoriofinanceiroextratoporcliente}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Pagamento Funcionário Sintético){relatoriofinanceiropagamentofuncionariosintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Pagamento Funcionário Analítico){relatoriofinanceiropagamentofuncionarioanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Extrato Limite Cliente){relatoriofinanceiroextratolimitecliente}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Faixa Data Sintético){relatoriofinanceirofaixadatasintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Faixa Data Analítico){relatoriofinanceirofaixadataanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Fluxo Caixa Sintético){relatoriofinanceirofluxocaixasintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Fluxo Caixa Analítico){relatoriofinanceirofluxocaixaanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Fluxo Caixa Emissão){relatoriofinanceirofluxocaixaemissao}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Forma Pagamento Sintético){relatoriofinanceiroformapagamentosintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Forma Pagamento Analítico){relatoriofinanceiroformapagamentoanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Fornecedor Analítico){relatoriofinanceirofornecedoranalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Fornecedor Sintético){relatoriofinanceirofornecedorsintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Cliente Indicação){relatoriofinanceiroclienteindicacao}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Cliente Potencial Indicação){relatoriofinanceiroclientepotindicacao}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Equifax){relatoriofinanceiroequifax}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Inadimplência Cidade){relatoriofinanceiroinadimplenciacidade}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Inadimplência Vendedor){relatoriofinanceiroinadimplenciavendedor}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Master){relatoriofinanceiromaster}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Código Centro Plano){relatoriofinanceirocodigocentroplano}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Centro Resultado Sintético){relatoriofinanceirocentroresultadosintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Financeiro Centro Resultado Analítico){relatoriofinanceirocentroresultadoanalitico}#T
[Relatório]<Acesso a Relatórios>(Estoque)|Ver!{relatorioestoquever}
[Relatório]<Acesso a Relatórios>(Relatório Estoque Giro){relatorioestoquegiro}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Análise Giro Cliente){relatorioestoqueanalisegirocliente}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Análise Venda){relatorioestoqueanalisevenda}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Financeira Baseado Vnpd OS){relatorioestoquefinbaseadovnpdos}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Tributo Pagar){relatorioestoquetributopagar}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Tributo Cupom){relatorioestoquetributocupom}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Tributo Nota){relatorioestoquetributonota}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Tributo Produto){relatorioestoquetributoproduto}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Produto Acabando){relatorioestoqueprodutoacabando}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Cliente Não Compra){relatorioestoqueclientenaocompra}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Cliente Não Compra Vendedor){relatorioestoqueclientenaocompravendedor}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Venda Grupo Analítico){relatorioestoquevendagrupoanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Venda Grupo Sintético){relatorioestoquevendagruposintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Venda Grupo Super){relatorioestoquevendagruposuper}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque ABC Cliente Percentual){relatorioestoqueabcclientepercentual}#T
[Relatório]<Acesso a Relatórios>(Estoque ABC Cliente)|Valor!{relatorioestoqueabcclientevalor}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque ABC Produto Percentual){relatorioestoqueabcprodutopercentual}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque ABCD Cliente Percentual){relatorioestoqueabcdclientepercentual}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Entrada Produto Sintética){relatorioestoqueentradaprodutosintetica}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Fatura Cartão Fidelidade){relatorioestoquefaturacartaofidelidade}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Inventário Fiscal){relatorioestoqueinventariofiscal}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Inventário Fiscal Arquivo){relatorioestoqueinventariofiscalarquivo}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Inventário Gerencial){relatorioestoqueinventariogerencial}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Inventário Gerencial Arquivo){relatorioestoqueinventariogerencialarquivo}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Atualização Preço){relatorioestoqueatualizacaopreco}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Lucro Venda){relatorioestoquelucrovenda}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Lucro Empresa Analítico){relatorioestoquelucroempresaanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Lucro Empresa Sintético){relatorioestoquelucroempresasintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Mapa Venda Analítico){relatorioestoquemapavendaanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Mapa Venda Sintético){relatorioestoquemapavendasintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Lucro Cliente){relatorioestoquelucrocliente}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Lucro Fornecedor){relatorioestoquelucrofornecedor}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Produto Analítico){relatorioestoquemovprodutoanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Produto Sintético){relatorioestoquemovprodutosintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Produto Super){relatorioestoquemovprodutosuper}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Pontuação Produto){relatorioestoquepontuacaoproduto}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Produto Empresa){relatorioestoquemovprodutoempresa}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Diária Produto){relatorioestoquemovdiariaproduto}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Geral Analítico){relatorioestoquemovgeralanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Geral Sintético){relatorioestoquemovgeralsintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Geral Super){relatorioestoquemovgeralsuper}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Cliente){relatorioestoquemovcliente}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Fornecedor){relatorioestoquemovfornecedor}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Grupo){relatorioestoquemovgrupo}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Vendedor Produto){relatorioestoquemovvendedorproduto}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento Vendedor Total){relatorioestoquemovvendedortotal}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Movimento sem Financeiro){relatorioestoquemovsemfinanceiro}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Participação Produto){relatorioestoqueparticipacaoproduto}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Produto Mais Vendido){relatorioestoqueprodutomaisvendido}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Produto sem Saída){relatorioestoqueprodutosemsaida}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Projeção Venda){relatorioestoqueprojecaovenda}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Expedição Analítico){relatorioestoqueexpedicaoanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Expedição Sintético){relatorioestoqueexpedicaosintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Expedição Super){relatorioestoqueexpedicaosuper}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Produto sem Serial){relatorioestoqueprodutosemserial}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Romaneio Entrega){relatorioestoqueromaneioentrega}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Romaneio Entrega Bairro){relatorioestoqueromaneioentregabairro}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Sugestão Compra Sintético){relatorioestoquesugestaocomprasintetico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Sugestão Compra Analítico){relatorioestoquesugestaocompraanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Última Compra Cliente){relatorioestoqueultimacompracliente}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Validade Produto){relatorioestoquevalidadeproduto}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Venda Estoque Externo){relatorioestoquevendaextoqueexterno}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Venda Cidade){relatorioestoquevendacidade}#T
[Relatório]<Acesso a Relatórios>(Relatório Estoque Venda Fornecedor){relatorioestoquevendafornecedor}#T
[Relatório]<Acesso a Relatórios>(Produção)|Ver!{relatorioproducaover}
[Relatório]<Acesso a Relatórios>(Relatório Produção Mapa){relatorioproducaomapa}#T
[Relatório]<Acesso a Relatórios>(Relatório Produção Atender Orçamento){relatorioproducaoatenderorcamento}#T
[Relatório]<Acesso a Relatórios>(Relatório Produção Movimento Matéria Prima){relatorioproducaomovimentomateriaprima}#T
[Relatório]<Acesso a Relatórios>(Relatório Produção Necessidade Matéria Prima){relatorioproducaonecessidademateriaprima}#T
[Relatório]<Acesso a Relatórios>(Relatório Produção Lucratividade OP){relatorioproducaolucratividadeop}#T
[Relatório]<Acesso a Relatórios>(Relatório Produção Recebimento Matéria Prima){relatorioproducaorecebimentomateriaprima}#T
[Relatório]<Acesso a Relatórios>(Especial)|Ver!{relatorioespecialver}
[Relatório]<Acesso a Relatórios>(Relatório Especial Sintegra 2002){relatorioespecialsintegra2002}#T
[Relatório]<Acesso a Relatórios>(Cálculo Preço)|Ver!{relatoriocalculoprecover}

[Cobrança]<Principal>(Cobrança)|Ver!{cobrancaver}
[Cobrança]<Principal>(Cobrança)|Alterar!{cobrancaalterar}
[Cobrança]<Principal>(Cobrança)|Imprimir!{cobrancaimprimir}
[Cobrança]<Principal>(Cobrança)|Excluir!{cobrancaexcluir}
[Cobrança]<Principal>(Borderô)|Ver!{BorderoVer}

[Cobrança]<Tabela>(Ocorrência)|Ver!{OcorrenciaVer}
[Cobrança]<Tabela>(Ocorrência)|Incluir!{Ocorrenciaincluir}#T
[Cobrança]<Tabela>(Ocorrência)|Alterar!{Ocorrenciaalterar}#T
[Cobrança]<Tabela>(Ocorrência)|Excluir!{Ocorrenciaexcluir}#T

[Dental]<Tabela Dental>(Dentista)|Ver!{dentistaver}
[Dental]<Tabela Dental>(Dentista)|Excluir!{dentistaexcluir}
[Dental]<Tabela Dental>(Dentista)|Incluir!{dentistaincluir}
[Dental]<Tabela Dental>(Dentista)|Alterar!{dentistaalterar}
[Dental]<Tabela Dental>(Dentista)|Imprimir!{dentistaimprimir}
[Dental]<Tabela Dental>(Motivo)|Ver!{motivover}
[Dental]<Tabela Dental>(Convênio)|Ver!{conveniover}
[Dental]<Tabela Dental>(Índice)|Ver!{indicever}
[Dental]<Tabela Dental>(Especialidade)|Ver!{especialidadever}
[Dental]<Tabela Dental>(Procedimento)|Ver!{procedimentover}
[Dental]<Tabela Dental>(Kit)|Ver!{dentalkitver}

[Dental]<Tabela Clínica>(Órgão)|Ver!{orgaover}
[Dental]<Tabela Clínica>(Periodonto)|Ver!{periodontover}
[Dental]<Tabela Clínica>(Outros)|Ver!{outrosver}
[Dental]<Tabela Clínica>(Periapical)|Ver!{periapicalver}
[Dental]<Tabela Clínica>(Anomalia)|Ver!{anomaliaver}

[Dental]<Utilitários>(Agenda Histórico)|Ver!{dentalagendahistoricover}

[Dental]<Relatório>(Relatório)|Ver!{dentalrelatoriover}

[Dental]<Odontograma>(Recibo)|Imprimir!{reciboimprimir}
[Dental]<Odontograma>(Libera Desconto Superior){liberadescontosuperior}
[Dental]<Odontograma>(Agenda Marcação)|Ver!{agendamarcacaover}
[Dental]<Odontograma>(Agenda Libera Dentista Diferente){agendaliberadentistadiferente}
[Dental]<Odontograma>(Agenda Libera Cliente Pendência){agendaliberaclientependencia}
[Dental]<Odontograma>(Valores Radiografia)|Ver!{vervaloresradiogdt}
[Dental]<Odontograma>(Radiografia)|Ver!{radiografiaver}
[Dental]<Odontograma>(Radiografia)|Alterar!{radiografiaalterar}
[Dental]<Odontograma>(Radiografia)|Incluir!{radiografiaincluir}
[Dental]<Odontograma>(Radiografia)|Excluir!{radiografiaexcluir}
[Dental]<Odontograma>(Radiografia)|Imprimir!{radiografiaimprimir}
[Dental]<Odontograma>(Orçamento)|Ver!{dentalorcamentover}
[Dental]<Odontograma>(Orçamento)|Alterar!{dentalorcamentoalterar}
[Dental]<Odontograma>(Orçamento)|Excluir!{dentalorcamentoexcluir}
[Dental]<Odontograma>(Orçamento)|Incluir!{dentalorcamentoincluir}
[Dental]<Odontograma>(Orçamento)|Imprimir!{dentalorcamentoimprimir}

[Dental]<Recepção>(Recepção)|Ver!{recepcaover}
[Dental]<Recepção>(Dental Altera Atendente Recepção){dentalalteraatendenterecepcao}#F

[Frente de Caixa]<Consulta>(Caixa Consulta)|Ver!{caixaconsultaver}

[Frente de Caixa]<Caixa Registradora>(Abre Caixa Registradora){abrecaixaregistradora}

[Frente de Caixa]<Expedição de Produto>(Caixa Expedição)|Acesso!{caixaexpedicaoacesso}
[Frente de Caixa]<Expedição de Produto>(Expedição Impressão Itens Pendentes){expedicaoimpitenspendentes}#F

[Frente de Caixa]<Sintegra>(Sintegra 60)|Ver!{sintegra60ver}

[Frente de Caixa]<Transferência>(Caixa Transfere){caixaTransfere}

[Frente de Caixa]<Balcão>(Balcão)|Ver!{balcaover}
[Frente de Caixa]<Balcão>(Balcão)|Excluir!{balcaoexcluir}
[Frente de Caixa]<Balcão>(Balcão Excluir Item){balcaoexcluiritem}
[Frente de Caixa]<Balcão>(Preço)|Alterar!{balcaoalterarpreco}#F
[Frente de Caixa]<Balcão>(Quantidade)|Alterar!{balcaoalterarqtde}

[Frente de Caixa]<Controle de Numeração de Envelope>(Caixa Envelope)|Ver!{caixaenvelopever}
[Frente de Caixa]<Controle de Numeração de Envelope>(Caixa Envelope)|Excluir!{caixaenvelopeexcluir}
[Frente de Caixa]<Controle de Numeração de Envelope>(Caixa Envelope)|Incluir!{caixaenvelopeincluir}
[Frente de Caixa]<Controle de Numeração de Envelope>(Caixa Envelope)|Alterar!{caixaenvelopealterar}
[Frente de Caixa]<Controle de Numeração de Envelope>(Caixa Envelope Gerar Numeração){caixaenvelopegerarnumeracao}

[Frente de Caixa]<Promoção>(Caixa Promoção){caixapromocao}

[Frente de Caixa]<Caixa>(Caixa)|Ver!{caixaver}
[Frente de Caixa]<Caixa>(Caixa)|Excluir!{caixaexcluir}
[Frente de Caixa]<Caixa>(Caixa Excluir Item){caixaexcluiritem}
[Frente de Caixa]<Caixa>(Preço)|Alterar!{caixaalterarpreco}
[Frente de Caixa]<Caixa>(Caixa Edita Caixa){caixaeditacaixa}
[Frente de Caixa]<Caixa>(Caixa Estornar){caixaestornar}
[Frente de Caixa]<Caixa>(Relatório Caixa Tela){relatoriocaixatela}
[Frente de Caixa]<Caixa>(Relatório Caixa alterar Empresa){relatoriocaixaalterarempresa}#T
[Frente de Caixa]<Caixa>(Caixa Troca Produto){caixatrocaproduto}
[Frente de Caixa]<Caixa>(Caixa Libera Limite){caixaliberalimite}
[Frente de Caixa]<Caixa>(Caixa Abortar Venda){caixaabortarvenda}
[Frente de Caixa]<Caixa>(Caixa Libera Reimpressão){caixaliberareimpressao}
[Frente de Caixa]<Caixa>(Caixa Efetivar Sangria){caixaexefetivasangria}#T
[Frente de Caixa]<Caixa>(Caixa Efetivar Suprimento){caixaexefetivasuprimento}#T
[Frente de Caixa]<Caixa>(Caixa Libera Preço Menor Mínimo){caixaliberaprecomenorminimo}
[Frente de Caixa]<Caixa>(Autoriza Pagamento Pessoa Física){autorizapagamentopessoafisica}
[Frente de Caixa]<Caixa>(Libera Forma Pagamento Cliente){liberaformapagamentocliente}
[Frente de Caixa]<Caixa>(Caixa Desconto){caixadesconto}
[Frente de Caixa]<Caixa>(Libera Forma Pagamento Especial){liberaformapagamentoespecial}
[Frente de Caixa]<Caixa>(Edita)|Excluir!{caixaeditaexcluir}#T
[Frente de Caixa]<Caixa>(Caixa Edita Editar){caixaeditaeditar}#T
[Frente de Caixa]<Caixa>(Edita)|Incluir!{caixaeditaincluir}#T

[Cindora]<Atendimento>(Gourmet Balcão)|Ver!{gourmebalcaover}
[Cindora]<Atendimento>(Gourmet Delivery)|Ver!{gourmetdeliveryver}#T
[Cindora]<Atendimento>(Gourmet Cancela Delivery){gourmetcanceladelivery}#T
[Cindora]<Atendimento>(Gourmet Fast Food)|Ver!{gourmetfastfoodver}
[Cindora]<Atendimento>(Gourmet Fast Food Excluir Item){gourmetfastfoodexcluiritem}#T
[Cindora]<Atendimento>(Gourmet Periférica)|Ver!{gourmetperifericaver}#T
[Cindora]<Atendimento>(Gourmet Linear)|Ver!{gourmetlinearver}#T
[Cindora]<Atendimento>(Gourmet Liberar Mesa Pagamento Parcial){gourmetliberarmesapagparcial}#F
[Cindora]<Atendimento>(Gourmet Atendimento)|Ver!{gourmetatendimentover}
[Cindora]<Atendimento>(Gourmet Relatório Tela){gourmetrelatoriotela}
[Cindora]<Atendimento>(Gourmet Excluir Item){gourmetexcluiritem}      &GM
[Cindora]<Atendimento>(Restaurante)|Excluir Ítem impresso na cozinha!{gourmetexcluiritemimpresso}#T    &GM
[Cindora]<Atendimento>(Transferir Mesa){transferirmesa}      &GM
[Cindora]<Atendimento>(Transferir Item){transferiritem}      &GM
[Cindora]<Atendimento>(Gourmet Pré-Conta)|Emitir!{gourmetemitirpreconta}#T    &GM
[Cindora]<Atendimento>(Gourmet Reativar Mesa Pré-Conta){gourmetreativarmesapreconta}#T
[Cindora]<Atendimento>(Gourmet Efetivar Pagamento){gourmetefetivarpagamento}#T
[Cindora]<Atendimento>(Gourmet Cliente)|Ver!{gourmetclientever}#T
[Cindora]<Atendimento>(Gourmet Preço)|Alterar!{gourmetalterarpreco}
[Cindora]<Atendimento>(Gourmet Quantidade)|Alterar!{gourmetalterarqtde}
[Cindora]<Atendimento>(Gourmet Desconto){gourmetdesconto}
[Cindora]<Atendimento>(Gourmet Editar Caixa){gourmeteditarcaixa}
[Cindora]<Atendimento>(Gourmet Tirar Serviço){gourmettirarservico}#T
[Cindora]<Atendimento>(Gourmet Altera Descrição){gourmetalteradescricao}#F

[Cindora]<Kit>(Gourmet Kit)|Ver!{gourmetkitver}
[Cindora]<Kit>(Gourmet Kit)|Incluir!{gourmetkitincluir}
[Cindora]<Kit>(Gourmet Kit)|Excluir!{gourmetkitexcluir}
[Cindora]<Kit>(Gourmet Kit)|Alterar!{gourmetkitalterar}
[Cindora]<Kit>(Gourmet Kit Imagem){gourmetkitimagem}
[Cindora]<Kit>(Gourmet Kit)|Imprimir!{gourmetkitimprimir}

[Cindora]<Mesas>(Mesa)|Ver!{mesaver}
[Cindora]<Mesas>(Mesa)|Incluir!{mesaincluir}
[Cindora]<Mesas>(Mesa)|Excluir!{mesaexcluir}
[Cindora]<Mesas>(Mesa)|Imprimir!{mesaimprimir}
[Cindora]<Mesas>(Mesa)|Alterar!{mesaalterar}

[Cindora]<Receitas>(Receita)|Ver!{receitaver}
[Cindora]<Receitas>(Receita)|Incluir!{receitaincluir}
[Cindora]<Receitas>(Receita)|Excluir!{receitaexcluir}
[Cindora]<Receitas>(Receita)|Alterar!{receitaalterar}
[Cindora]<Receitas>(Receita)|Imprimir!{receitaimprimir}

[Cindora]<Observação para Cozinha>(Cozinha)|Ver!{cozinhaver}
[Cindora]<Observação para Cozinha>(Cozinha)|Incluir!{cozinhaincluir}
[Cindora]<Observação para Cozinha>(Cozinha)|Excluir!{cozinhaexcluir}
[Cindora]<Observação para Cozinha>(Cozinha)|Imprimir!{cozinhaimprimir}
[Cindora]<Observação para Cozinha>(Cozinha)|Alterar!{cozinhaalterar}

[Cindora]<Display tempo de preparo Cozinha>(Cozinha Preparo)|Ver!{cozinhaPreparover}#T

[Oficina]<Atendimento>(Libera Pendência Financeira){liberapendenciafinanceira}
[Oficina]<Atendimento>(Oficina Libera Desconto){oficinaliberadesconto}
[Oficina]<Atendimento>(Ordem de Serviço)|Ver!{oficinaordemservicover}
[Oficina]<Atendimento>(Ordem de Serviço)|Excluir!{oficinaordemservicoexcluir}
[Oficina]<Atendimento>(Oficina Ordem de Serviço alterar Placa){oficinaordemservicoalterarplaca}#F
[Oficina]<Atendimento>(Ordem de Serviço)|Valor!{oficinaordemservicovalor}
[Oficina]<Atendimento>(Ordem de Serviço)|Imprimir!{oficinaordemservicoimprimir}
[Oficina]<Atendimento>(Ordem de Serviço)|Alterar!{oficinaordemservicoalterar}
[Oficina]<Atendimento>(Serviço com Pagamento)|Alterar!{servicoalterarcompag}
[Oficina]<Atendimento>(Ordem de Serviço)|Concluir!{oficinaordemservicoconcluir}
[Oficina]<Atendimento>(Ordem de Serviço)|Incluir!{oficinaordemservicoincluir}
[Oficina]<Atendimento>(Serviço Itens)|Excluir!{servicoitensexcluir}
[Oficina]<Atendimento>(Serviço Itens)|Incluir!{servicoitensincluir}
[Oficina]<Atendimento>(Oficina Ordem de Serviço Lançar Pagamento){oficinaordemservicolancarpagamento}
[Oficina]<Atendimento>(Orçamento)|Ver!{oficinaorcamentover}
[Oficina]<Atendimento>(Orçamento)|Incluir!{oficinaorcamentoincluir}
[Oficina]<Atendimento>(Orçamento)|Alterar!{oficinaorcamentoalterar}
[Oficina]<Atendimento>(Orçamento)|Excluir!{oficinaorcamentoexcluir}
[Oficina]<Atendimento>(Orçamento)|Imprimir!{oficinaorcamentoimprimir}
[Oficina]<Atendimento>(Orçamento)|Valor!{oficinaorcamentovalor}#F
[Oficina]<Atendimento>(Oficina Orçamento incluir Itens){oficinaorcamentoincluiritens}
[Oficina]<Atendimento>(Oficina Orçamento excluir Itens){oficinaorcamentoexcluiritens}
[Oficina]<Atendimento>(Oficina Orçamento Lançar Pagamento){oficinaorcamentolancarpagamento}
[Oficina]<Atendimento>(Orçamento)|Converter!{oficinaorcamentoconverter}
[Oficina]<Atendimento>(Orçamento)|Concluir!{oficinaorcamentoconcluir}
[Oficina]<Atendimento>(Oficina Veículos ver Contrato){oficinaveiculosvercontrato}
[Oficina]<Atendimento>(Veículos)|Ver!{oficinaveiculosver}
[Oficina]<Atendimento>(Veículos)|Excluir!{oficinaveiculosexcluir}
[Oficina]<Atendimento>(Veículos)|Imprimir!{oficinaveiculosimprimir}
[Oficina]<Atendimento>(Veículos)|Incluir!{oficinaveiculosincluir}
[Oficina]<Atendimento>(Veículos)|Alterar!{oficinaveiculosalterar}

[Oficina]<Relatório>(Oficina Relatório Contrato Vencer){oficinarelcontratovencer}
[Oficina]<Relatório>(Relatório)|Ver!{oficinarelatoriover}

[Produção]<Ordem de Produção>(Produção)|Ver!{producaover}
[Produção]<Ordem de Produção>(OP)|Cancelar!{producaocancelarop}
[Produção]<Ordem de Produção>(OP Outros)|Ver!{producaoveropoutros}
[Produção]<Ordem de Produção>(Produção)|Incluir!{producaoincluir}
[Produção]<Ordem de Produção>(Produção)|Excluir!{producaoexcluir}
[Produção]<Ordem de Produção>(Produção)|Alterar!{producaoalterar}
[Produção]<Ordem de Produção>(Produção)|Imprimir!{producaoimprimir}
[Produção]<Ordem de Produção>(Anterior)|Ver!{producaoveranterior}
[Produção]<Ordem de Produção>(Anterior)|Alterar!{producaoalteraranterior}
[Produção]<Ordem de Produção>(ver)|Histórico!{producaoverhistorico}
[Produção]<Ordem de Produção>(Despesa)|Lançar!{producaolancardespesa}
[Produção]<Ordem de Produção>(Receita)|Lançar!{producaolancarreceita}
[Produção]<Ordem de Produção>(Comissão)|Ver!{producaovercomissao}
[Produção]<Ordem de Produção>(Produção Gerar Venda){producaogerarvenda}
[Produção]<Ordem de Produção>(Valores)|Ver!{producaovervalores}
[Produção]<Ordem de Produção>(Produção)|Desconcluir!{producaodesconcluir}
[Produção]<Ordem de Produção>(Venda)|Ver!{producaovervenda}#T
[Produção]<Ordem de Produção>(Movimentação)|Ver!{producaovermovimentacao}#T
[Produção]<Ordem de Produção>(Tabela Máquina)|Ver!{tabelamaquinaver}
[Produção]<Ordem de Produção>(Tabela Máquina)|Incluir!{tabelamaquinaincluir}
[Produção]<Ordem de Produção>(Tabela Máquina)|Excluir!{tabelamaquinaexcluir}
[Produção]<Ordem de Produção>(Tabela Máquina)|Alterar!{tabelamaquinaalterar}
[Produção]<Ordem de Produção>(Tabela Complexidade)|Ver!{tabelacomplexidadever}
[Produção]<Ordem de Produção>(Tabela Complexidade)|Incluir!{tabelacomplexidadeincluir}
[Produção]<Ordem de Produção>(Tabela Complexidade)|Excluir!{tabelacomplexidadeexcluir}
[Produção]<Ordem de Produção>(Tabela Complexidade)|Alterar!{tabelacomplexidadealterar}
[Produção]<Ordem de Produção>(Tabela Processo)|Ver!{tabelaprocessover}
[Produção]<Ordem de Produção>(Tabela Processo)|Incluir!{tabelaprocessoincluir}
[Produção]<Ordem de Produção>(Tabela Processo)|Alterar!{tabelaprocessoalterar}
[Produção]<Ordem de Produção>(Tabela Processo)|Excluir!{tabelaprocessoexcluir}
[Produção]<Ordem de Produção>(Tabela Processo)|Imprimir!{tabelaprocessoimprimir}
[Produção]<Ordem de Produção>(Tabela Impressão)|Ver!{tabelaimpressaover}
[Produção]<Ordem de Produção>(Tabela Impressão)|Incluir!{tabelaimpressaoincluir}
[Produção]<Ordem de Produção>(Tabela Impressão)|Excluir!{tabelaimpressaoexcluir}
[Produção]<Ordem de Produção>(Tabela Impressão)|Alterar!{tabelaimpressaoalterar}
[Produção]<Ordem de Produção>(Tabela Destino)|Ver!{tabeladestinover}
[Produção]<Ordem de Produção>(Tabela Destino)|Incluir!{tabeladestinoincluir}
[Produção]<Ordem de Produção>(Tabela Destino)|Excluir!{tabeladestinoexcluir}
[Produção]<Ordem de Produção>(Tabela Destino)|Alterar!{tabeladestinoalterar}
[Produção]<Ordem de Produção>(Tabela Operador)|Ver!{tabelaoperadorver}
[Produção]<Ordem de Produção>(Tabela Operador)|Incluir!{tabelaoperadorincluir}
[Produção]<Ordem de Produção>(Tabela Operador)|Excluir!{tabelaoperadorexcluir}
[Produção]<Ordem de Produção>(Tabela Operador)|Alterar!{tabelaoperadoralterar}
[Produção]<Ordem de Produção>(Tabela Ocorrência)|Ver!{tabelaocorrenciaver}
[Produção]<Ordem de Produção>(Tabela Ocorrência)|Incluir!{tabelaocorrenciaincluir}
[Produção]<Ordem de Produção>(Tabela Ocorrência)|Excluir!{tabelaocorrenciaexcluir}
[Produção]<Ordem de Produção>(Tabela Ocorrência)|Alterar!{tabelaocorrenciaalterar}
[Produção]<Ordem de Produção>(Kit Prima)|Ver!{producaokitprimaver}
[Produção]<Ordem de Produção>(Kit Prima)|Alterar!{producaokitprimaalterar}
[Produção]<Ordem de Produção>(Kit Prima)|Excluir!{producaokitprimaexcluir}
[Produção]<Ordem de Produção>(Kit Prima)|Incluir!{producaokitprimaincluir}
[Produção]<Ordem de Produção>(Kit Prima)|Imprimir!{producaokitprimaimprimir}
[Produção]<Ordem de Produção>(Kit Processo)|Ver!{producaokitprocessover}
[Produção]<Ordem de Produção>(Kit Processo)|Alterar!{producaokitprocessoalterar}
[Produção]<Ordem de Produção>(Kit Processo)|Excluir!{producaokitprocessoexcluir}
[Produção]<Ordem de Produção>(Kit Processo)|Incluir!{producaokitprocessoincluir}
[Produção]<Ordem de Produção>(Kit Processo)|Imprimir!{producaokitprocessoimprimir}
[Produção]<Ordem de Produção>(Produtos)|Excluir!{produtosexcluir}
[Produção]<Ordem de Produção>(Produtos)|Alterar!{produtosalterar}
[Produção]<Ordem de Produção>(Produtos)|Incluir!{produtosincluir}
[Produção]<Ordem de Produção>(Produtos Valores)|Ver!{produtosvervalores}
[Produção]<Ordem de Produção>(Produtos)|Desconcluir!{produtosdesconcluir}
[Produção]<Ordem de Produção>(Matéria Prima)|Excluir!{materiaprimaexcluir}
[Produção]<Ordem de Produção>(Matéria Prima)|Alterar!{materiaprimaalterar}
[Produção]<Ordem de Produção>(Matéria Prima)|Incluir!{materiaprimaincluir}
[Produção]<Ordem de Produção>(Matéria Prima alterar Fc){materiaprimaalterarfc}
[Produção]<Ordem de Produção>(Matéria Prima Produção ver Valores){materiaprimaproducaovervalores}
[Produção]<Ordem de Produção>(Matéria Prima)|Desconcluir!{materiaprimadesconcluir}
[Produção]<Ordem de Produção>(Processo)|Excluir!{processosexcluir}
[Produção]<Ordem de Produção>(Processo)|Alterar!{processosalterar}
[Produção]<Ordem de Produção>(Processo)|Incluir!{processosincluir}
[Produção]<Ordem de Produção>(Processo Data com Econômico)|Alterar!{processosalterardatacomeco}
[Produção]<Ordem de Produção>(Processo Observação)|Alterar!{processosalterarobs}
[Produção]<Ordem de Produção>(Produção Gerar Nota Fiscal Única){producaogerarnotafiscalunica}

[Produção]<Cancelada>(Cancelada)|Ver!{producaocanceladaver}

[Produção]<Orçamento>(Or Produção)|Ver!{orproducaover}
[Produção]<Orçamento>(Outros)|Ver!{producaoverorcamentooutros}
[Produção]<Orçamento>(Or Produção)|Incluir!{orproducaoincluir}
[Produção]<Orçamento>(Or Produção)|Alterar!{orproducaoalterar}
[Produção]<Orçamento>(Or Produção)|Excluir!{orproducaoexcluir}
[Produção]<Orçamento>(Or Produção)|Imprimir!{orproducaoimprimir}
[Produção]<Orçamento>(Produção Inclui Ocorrência){producaoincluiocorrencia}
[Produção]<Orçamento>(Produção Altera Ocorrência){producaoalteraocorrencia}
[Produção]<Orçamento>(Or Produção)|Converter!{orproducaoconverter}
[Produção]<Orçamento>(Or Produção ver Valores){orproducaovervalores}
[Produção]<Orçamento>(Matéria Prima)|Excluir!{orcamentomateriaprimaexcluir}
[Produção]<Orçamento>(Matéria Prima)|Alterar!{orcamentomateriaprimaalterar}
[Produção]<Orçamento>(Matéria Prima)|Incluir!{orcamentomateriaprimaincluir}
[Produção]<Orçamento>(Orçamento Matéria Prima alterar Fc){orcamentomateriaprimaalterarfc}
[Produção]<Orçamento>(Matéria Prima Orçamento ver Valores){materiaprimaorcamentovervalores}

[Tele-Marketing]<Relatórios específicos do Tele-Marketing>(Tele-Marketing Relatório)|Ver!{mktrelatoriover}

[Tele-Marketing]<Cliente Tele-Marketing>(Tele-Marketing)|Ver!{clientemktver}
[Tele-Marketing]<Cliente Tele-Marketing>(Tele-Marketing)|Incluir!{clientemktincluir}
[Tele-Marketing]<Cliente Tele-Marketing>(Tele-Marketing)|Alterar!{clientemktalterar}
[Tele-Marketing]<Cliente Tele-Marketing>(Tele-Marketing)|Excluir!{clientemktexcluir}
[Tele-Marketing]<Cliente Tele-Marketing>(Tele-Marketing)|Imprimir!{clientemktimprimir}

[Tele-Marketing]<Cliente Pós-Venda>(Pós Venda)|Ver!{clienteposvendaver}
[Tele-Marketing]<Cliente Pós-Venda>(Pós Venda)|Incluir!{clienteposvendaincluir}
[Tele-Marketing]<Cliente Pós-Venda>(Pós Venda)|Alterar!{clienteposvendaalterar}
[Tele-Marketing]<Cliente Pós-Venda>(Cliente Pós Venda)|Excluir!{clientposvendaexcluir}
[Tele-Marketing]<Cliente Pós-Venda>(Pós Venda)|Imprimir!{clienteposvendaimprimir}

[Tele-Marketing]<Agenda de Visita>(Visita)|Ver!{agendavisitaver}
[Tele-Marketing]<Agenda de Visita>(Visita)|Incluir!{agendavisitaincluir}
[Tele-Marketing]<Agenda de Visita>(Visita)|Alterar!{agendavisitaalterar}
[Tele-Marketing]<Agenda de Visita>(Visita)|Excluir!{agendavisitaexcluir}
[Tele-Marketing]<Agenda de Visita>(Visita)|Imprimir!{agendavisitaimprimir}
[Tele-Marketing]<Agenda de Visita>(Agenda Visita Altera Documento){agendavisitaalteradoc}

[Tele-Marketing]<Cliente StandBy>(StandBy)|Ver!{clientestandbyver}
[Tele-Marketing]<Cliente StandBy>(StandBy)|Incluir!{clientestandbyincluir}
[Tele-Marketing]<Cliente StandBy>(StandBy)|Alterar!{clientestandbyalterar}
[Tele-Marketing]<Cliente StandBy>(StandBy)|Excluir!{clientestandbyexcluir}
[Tele-Marketing]<Cliente StandBy>(StandBy)|Imprimir!{clientestandbyimprimir}

[Tele-Marketing]<Controle de Ligações Telefônicas>(Telefone)|Ver!{telefonever}

[Bens]<Administração de Bens>(Bens)|Ver!{bensver}
[Bens]<Administração de Bens>(Bens)|Incluir!{bensincluir}
[Bens]<Administração de Bens>(Bens)|Alterar!{bensalterar}
[Bens]<Administração de Bens>(Bens)|Excluir!{bensexcluir}

[Bens]<Tabela de Grupo>(Grupo)|Ver!{bensgrupover}
[Bens]<Tabela de Grupo>(Grupo)|Incluir!{bensgrupoincluir}
[Bens]<Tabela de Grupo>(Grupo)|Alterar!{bensgrupoalterar}
[Bens]<Tabela de Grupo>(Grupo)|Excluir!{bensgrupoexcluir}

[Bens]<Tabela de SubGrupo>(Subgrupo)|Ver!{benssubgrupover}
[Bens]<Tabela de SubGrupo>(Subgrupo)|Incluir!{benssubgrupoincluir}
[Bens]<Tabela de SubGrupo>(Subgrupo)|Alterar!{benssubgrupoalterar}
[Bens]<Tabela de SubGrupo>(Subgrupo)|Excluir!{benssubgrupoexcluir}

[Maroki]<Atendimento>(Maroki)|Ativar!{marokiativar}
[Maroki]<Atendimento>(Maroki Atividades Programadas){marokiatividadesprogramadas}
[Maroki]<Atendimento>(Atividades)|Ver!{marokiatividadesver}
[Maroki]<Atendimento>(Perfil)|Ver!{marokiperfilver}
[Maroki]<Atendimento>(Perfil Atividade)|Incluir!{marokiperfilatvincluir}
[Maroki]<Atendimento>(Perfil Atividade)|Excluir!{marokiperfilatvexcluir}
[Maroki]<Atendimento>(Perfil Atividade)|Alterar!{marokiperfilatvalterar}
[Maroki]<Atendimento>(Perfil Atividade)|Desativar!{marokiperfilatvdesativar}
[Maroki]<Atendimento>(Mala Direta)|Ver!{marokimalaver}
[Maroki]<Atendimento>(Mala Direta)|Incluir!{marokimalaincluir}
[Maroki]<Atendimento>(Mala Direta)|Alterar!{marokimalaalterar}
[Maroki]<Atendimento>(Mala Direta)|Excluir!{marokimalaexcluir}

[Reruderezo]<Relatório>(Relatório)|Ver!{reruderezorelatoriover}

[Reruderezo]<Operacional>(Base Perfil)|Ver!{reruderezobaseperfilver}#F
[Reruderezo]<Operacional>(Base Perfil)|Incluir!{reruderezobaseperfilincluir}#F
[Reruderezo]<Operacional>(Base Perfil)|Alterar!{reruderezobaseperfilalterar}#F
[Reruderezo]<Operacional>(Base Perfil)|Imprimir!{reruderezobaseperfilimprimir}#F
[Reruderezo]<Operacional>(Base Perfil)|Excluir!{reruderezobaseperfilexcluir}#F
[Reruderezo]<Operacional>(Reruderezo Base Perfil alterar Curso Áudio Uso){reruderezobaseperfilalterarcursoaudiouso}#F
[Reruderezo]<Operacional>(Reruderezo Base Perfil alterar Curso Áudio Instalação){reruderezobaseperfilalterarcursoaudioinst}#F
[Reruderezo]<Operacional>(Reruderezo Base Perfil alterar Manual O Percentual Ação){reruderezobaseperfilalterarmanualoperacao}#F
[Reruderezo]<Operacional>(Reruderezo Base Perfil alterar Regra Negócio){reruderezobaseperfilalterarregranegocio}#F
[Reruderezo]<Operacional>(Reruderezo Base Perfil alterar Manual Instalação){reruderezobaseperfilalterarmanualinstalacao}#F
[Reruderezo]<Operacional>(Reruderezo Base Perfil alterar Script Debug Ação){reruderezobaseperfilalterarscriptdebugacao}#F
[Reruderezo]<Operacional>(Reruderezo Base Perfil alterar Procedure){reruderezobaseperfilalterarprocedure}#F
[Reruderezo]<Operacional>(Perfil Banco Estrutura)|Ver!{reruderezoperfilbcstrver}#F
[Reruderezo]<Operacional>(Perfil Banco Estrutura)|Incluir!{reruderezoperfilbcstrincluir}#F
[Reruderezo]<Operacional>(Perfil Banco Estrutura)|Alterar!{reruderezoperfilbcstralterar}#F
[Reruderezo]<Operacional>(Perfil Banco Estrutura)|Imprimir!{reruderezoperfilbcstrimprimir}#F
[Reruderezo]<Operacional>(Perfil Banco Estrutura)|Excluir!{reruderezoperfilbcstrexcluir}#F
[Reruderezo]<Operacional>(Perfil Banco Nome)|Incluir!{reruderezoperfilbcnomeincluir}#F
[Reruderezo]<Operacional>(Perfil Banco Nome)|Alterar!{reruderezoperfilbcnomealterar}#F
[Reruderezo]<Operacional>(Perfil Banco Nome)|Excluir!{reruderezoperfilbcnomeexcluir}#F
[Reruderezo]<Operacional>(Perfil Grupo)|Ver!{reruderezoperfilgrupover}
[Reruderezo]<Operacional>(Perfil Grupo)|Incluir!{reruderezoperfilgrupoincluir}
[Reruderezo]<Operacional>(Perfil Grupo)|Excluir!{reruderezoperfilgrupoexcluir}
[Reruderezo]<Operacional>(Perfil Grupo)|Alterar!{reruderezoperfilgrupoalterar}
[Reruderezo]<Operacional>(Zelvar)|Ver!{reruderezozelvarver}#T
[Reruderezo]<Operacional>(Contrato Voveraro)|Ver!{contratovoverarover}
[Reruderezo]<Operacional>(Contrato Voveraro Valor Total)|Ver!{contratovoverarovervalortotal}#F
[Reruderezo]<Operacional>(Contrato Voveraro Revenda)|Ver!{contratovoverarorevendaver}#F
[Reruderezo]<Operacional>(Contrato Voveraro)|Imprimir!{contratovoveraroimprimir}
[Reruderezo]<Operacional>(Contrato Voveraro)|Alterar!{contratovoveraroalterar}
[Reruderezo]<Operacional>(Contrato Voveraro sem Contrato)|Ver!{contratovoverarosemcontratover}#F
[Reruderezo]<Operacional>(Contrato Voveraro)|Excluir!{contratovoveraroexcluir}
[Reruderezo]<Operacional>(Contrato Voveraro Financeiro)|Excluir!{contratovoveraroexcluirfinanceiro}
[Reruderezo]<Operacional>(Contrato Voveraro)|Incluir!{contratovoveraroincluir}
[Reruderezo]<Operacional>(Contrato Voveraro Vendedor)|Alterar!{contratovoveraroalterarvendedor}
[Reruderezo]<Operacional>(Contrato Voveraro Suporte Grátis)|Alterar!{contratovoveraroalterarsuportegratis}
[Reruderezo]<Operacional>(Contrato Voveraro Suporte Consultoria)|Alterar!{contratovoveraroalterarsuporteconsultoria}#F
[Reruderezo]<Operacional>(Contrato Voveraro Comissão)|Alterar!{contratovoveraroalterarcomissao}
[Reruderezo]<Operacional>(Contrato Voveraro Motivo Cancelamento)|Alterar!{contratovoveraroalterarmotivocancelamento}
[Reruderezo]<Operacional>(Contrato Voveraro Versão Manual)|Alterar!{contratovoveraroversaomanualalterar}#F
[Reruderezo]<Operacional>(Contrato Voveraro Gerar Recibo){contratovoverarogerarrecibo}#F
[Reruderezo]<Operacional>(Contrato Voveraro ver)|Valor!{contratovoverarovervalor}
[Reruderezo]<Operacional>(Contrato Voveraro Status)|Alterar!{contratovoveraroalterarstatus}
[Reruderezo]<Operacional>(Contrato Voveraro TEF)|Alterar!{contratovoveraroalterartef}
[Reruderezo]<Operacional>(Contrato Voveraro Último Contato)|Alterar!{contratovoveraroalterarultimocontato}
[Reruderezo]<Operacional>(Contrato Voveraro Contrato)|Imprimir!{contratovoveraroimprimircontrato}
[Reruderezo]<Operacional>(Contrato Voveraro Listagem Sintética)|Imprimir!{contratovoveraroimprimirlistagemsintetica}
[Reruderezo]<Operacional>(Contrato Voveraro Listagem Contato)|Imprimir!{contratovoveraroimprimirlistagemcontato}
[Reruderezo]<Operacional>(Contrato Voveraro Implantação Escanear){contratovoveraroimplantacaoscanear}#F
[Reruderezo]<Operacional>(Contrato Voveraro Implantação Apagar Digitalização){contratovoveraroimplantacaoapagarscan}#F
[Reruderezo]<Operacional>(Contrato Voveraro E-mail Gerar Lista){contratovoveraroenailgerarlista}#F
[Reruderezo]<Operacional>(Contrato Voveraro Implantação Andamento)|Ver!{contratovoveraroimplantacaoandamentover}#F
[Reruderezo]<Operacional>(Contrato Voveraro Implantação Andamento)|Excluir!{contratovoveraroimplantacaoandamentoexcluir}#F
[Reruderezo]<Operacional>(Contrato Voveraro Implantação Andamento)|Alterar!{contratovoveraroimplantacaoandamentoalterar}#F
[Reruderezo]<Operacional>(Contrato Voveraro Implantação Andamento)|Incluir!{contratovoveraroimplantacaoandamentoincluir}#F
[Reruderezo]<Operacional>(Contrato Voveraro Implantação Treinamento)|Ver!{contratovoveraroimplantacaotreinamentover}#F
[Reruderezo]<Operacional>(Contrato Voveraro Implantação Treinamento)|Excluir!{contratovoveraroimplantacaotreinamentoexcluir}#F
[Reruderezo]<Operacional>(Contrato Voveraro Implantação Treinamento)|Alterar!{contratovoveraroimplantacaotreinamentoalterar}#F
[Reruderezo]<Operacional>(Contrato Voveraro Implantação Treinamento)|Incluir!{contratovoveraroimplantacaotreinamentoincluir}#F
[Reruderezo]<Operacional>(Contrato Voveraro Perfil)|Ver!{contratovoveraroperfilver}#T
[Reruderezo]<Operacional>(Contrato Voveraro Perfil)|Alterar!{contratovoveraroperfilalterar}
[Reruderezo]<Operacional>(Contrato Nuvem)|Ver!{contratonuvver}#F
[Reruderezo]<Operacional>(Contrato Nuvem)|Incluir!{contratonuvincluir}#F
[Reruderezo]<Operacional>(Contrato Nuvem)|Alterar!{contratonuvalterar}#F
[Reruderezo]<Operacional>(Contrato Nuvem)|Excluir!{contratonuvexcluir}#F
[Reruderezo]<Operacional>(Contrato Nuvem)|Imprimir!{contratonuvimprimir}#F
[Reruderezo]<Operacional>(Contrato Nuvem Módulo){contratonuvmodulo}#F
[Reruderezo]<Operacional>(Contrato Nuvem Monitor)|Ver!{contratonuvmonitorver}#F
[Reruderezo]<Operacional>(Contrato Nuvem Desativar Cliente){contratonuvdesativarcliente}#F
[Reruderezo]<Operacional>(Contrato Nuvem Ativar Cliente){contratonuvativarcliente}#F
[Reruderezo]<Operacional>(Monitor Servidor)|Alterar!{monitorservidoralterar}#F
[Reruderezo]<Operacional>(Monitor Servidor)|Incluir!{monitorservidorincluir}#F
[Reruderezo]<Operacional>(Monitor Servidor ver IP){monitorservidorverip}#F
[Reruderezo]<Operacional>(Monitor Servidor ver Usuário){monitorservidorverusuario}#F
[Reruderezo]<Operacional>(Monitor Servidor ver Senha){monitorservidorversenha}#F
[Reruderezo]<Operacional>(Monitor Pasta Nuvem)|Alterar!{monitorpastanuvalterar}#F
[Reruderezo]<Operacional>(Monitor Pasta Nuvem)|Imprimir!{monitorpastanuvimprimir}#F
[Reruderezo]<Operacional>(Monitor Pasta Nuvem ver IP){monitorpastanuvverip}#F
[Reruderezo]<Operacional>(Monitor Pasta Nuvem ver Usuário MySQL){monitorpastanuvverusuariomysql}#F
[Reruderezo]<Operacional>(Monitor Pasta Nuvem ver Senha MySQL){monitorpastanuvversenhamysql}#F
[Reruderezo]<Operacional>(Monitor Pasta Nuvem Criar Pasta){monitorpastanuvcriarpasta}#F
[Reruderezo]<Operacional>(Monitor Pasta Nuvem Criar Arquivo){monitorpastanuvcriararquivo}#F
[Reruderezo]<Operacional>(Site Vostin Módulos)|Ver!{sitevostinmodulosver}
[Reruderezo]<Operacional>(Site Vostin Módulos)|Alterar!{sitevostinmodulosalterar}
[Reruderezo]<Operacional>(Site Vostin Módulos)|Excluir!{sitevostinmodulosexcluir}
[Reruderezo]<Operacional>(Site Vostin Módulos)|Incluir!{sitevostinmodulosincluir}
[Reruderezo]<Operacional>(Tipo Contrato)|Ver!{reruderezotipocontratover}
[Reruderezo]<Operacional>(Tipo Contrato)|Imprimir!{reruderezotipocontratoimprimir}
[Reruderezo]<Operacional>(Tipo Contrato)|Alterar!{reruderezotipocontratoalterar}
[Reruderezo]<Operacional>(Tipo Contrato)|Excluir!{reruderezotipocontratoexcluir}
[Reruderezo]<Operacional>(Tipo Contrato)|Incluir!{reruderezotipocontratoincluir}
[Reruderezo]<Operacional>(Motivo Cancelamento)|Ver!{reruderezomotivocanelamentover}
[Reruderezo]<Operacional>(Motivo Cancelamento)|Imprimir!{reruderezomotivocanelamentoimprimir}
[Reruderezo]<Operacional>(Motivo Cancelamento)|Alterar!{reruderezomotivocanelamentoalterar}
[Reruderezo]<Operacional>(Motivo Cancelamento)|Excluir!{reruderezomotivocanelamentoexcluir}
[Reruderezo]<Operacional>(Motivo Cancelamento)|Incluir!{reruderezomotivocanelamentoincluir}

[Reruderezo]<Revenda>(Potencial)|Ver!{revendapotencialver}
[Reruderezo]<Revenda>(Potencial)|Alterar!{revendapotencialalterar}
[Reruderezo]<Revenda>(Potencial)|Excluir!{revendapotencialexcluir}
[Reruderezo]<Revenda>(Potencial)|Incluir!{revendapotencialincluir}
[Reruderezo]<Revenda>(Potencial)|Imprimir!{revendapotencialimprimir}
[Reruderezo]<Revenda>(Agenda Treinamento)|Ver!{revendaagendatreinamentover}

[Reruderezo]<Administrativo>(Bíblia)|Ver!{reruderezobibliaver}
[Reruderezo]<Administrativo>(Bíblia)|Incluir!{reruderezobibliaincluir}
[Reruderezo]<Administrativo>(Bíblia)|Excluir!{reruderezobibliaexcluir}
[Reruderezo]<Administrativo>(Ata)|Ver!{reruderezoataver}
[Reruderezo]<Administrativo>(Ata)|Alterar!{reruderezoataalterar}
[Reruderezo]<Administrativo>(Ata)|Excluir!{reruderezoataexcluir}
[Reruderezo]<Administrativo>(Ata)|Imprimir!{reruderezoataimprimir}
[Reruderezo]<Administrativo>(Ata)|Incluir!{reruderezoataincluir}
[Reruderezo]<Administrativo>(Dicas)|Ver!{reruderezodicasver}

[Reruderezo]<Revenda Zelvar>(Utilitários)|Ver!{revendavostinutilver}#T
[Reruderezo]<Revenda Zelvar>(Utilitários)|Imprimir!{revendavostinutilimprimir}#F
[Reruderezo]<Revenda Zelvar>(Utilitários)|Alterar!{revendavostinutilalterar}#F
[Reruderezo]<Revenda Zelvar>(Utilitários)|Excluir!{revendavostinutilexcluir}#F
[Reruderezo]<Revenda Zelvar>(Utilitários)|Incluir!{revendavostinutilincluir}#F
[Reruderezo]<Revenda Zelvar>(Revenda Vostin Manual)|Ver!{revendavostinmanualver}#T
[Reruderezo]<Revenda Zelvar>(Revenda Vostin Manual)|Alterar!{revendavostinmanualalterar}#F
[Reruderezo]<Revenda Zelvar>(Revenda Vostin Manual)|Excluir!{revendavostinmanualexcluir}#F
[Reruderezo]<Revenda Zelvar>(Revenda Vostin Manual)|Incluir!{revendavostinmanualincluir}#F
[Reruderezo]<Revenda Zelvar>(Revenda Vostin Beta)|Ver!{revendavostinbetaver}#T
[Reruderezo]<Revenda Zelvar>(Revenda Vostin B Etiqueta)|Alterar!{revendavostinbetalterar}#F
[Reruderezo]<Revenda Zelvar>(Revenda Vostin Beta)|Excluir!{revendavostinbetaexcluir}#F
[Reruderezo]<Revenda Zelvar>(Revenda Vostin Beta)|Incluir!{revendavostinbetaincluir}#F

[Sistemas Visiveis]<Zelvar Viravo Exclusivo - Zelvar Voveraro Company>(Zelvar ERP Visível Maroki){zelvarerpvisivelmaroki}#T

[Ótica]<Frente de Caixa>(Caixa)|Ver!{oticacaixaver}

[Ótica]<Balcão>(Balcão)|Acesso!{oticabalcaoacesso}#T

[Ótica]<Expedição>(Expedição)|Acesso!{oticaexpedicaoacesso}#T

[Ótica]<Medições oculares>(Medição)|Ver!{oticamedicaover}

[Ótica]<Tabela clínica>(Clínica)|Ver!{oticaclinicaver}#T
[Ótica]<Tabela clínica>(Clínica)|Incluir!{oticaclinicaincluir}#T
[Ótica]<Tabela clínica>(Clínica)|Excluir!{oticaclinicaexclui}#T
[Ótica]<Tabela clínica>(Clínica)|Alterar!{oticaclinicaalterar}#T

[Ótica]<Tabela Tipo de óculos>(Tipo Óculos)|Ver!{oticatipooculosver}#T
[Ótica]<Tabela Tipo de óculos>(Tipo Óculos)|Incluir!{oticatipooculosincluir}#T
[Ótica]<Tabela Tipo de óculos>(Tipo Óculos)|Excluir!{oticatipooculosexcluir}#T
[Ótica]<Tabela Tipo de óculos>(Tipo Óculos)|Alterar!{oticatipooculosalterar}#T

[Sindicato]<Acompanhamento>(Jurídico)|Excluir!{sindicatojuridicoexcluir}#F
[Sindicato]<Acompanhamento>(Jurídico)|Ver!{sindicatojuridicover}#T
[Sindicato]<Acompanhamento>(Jurídico)|Alterar!{sindicatojuridicoalterar}#F
[Sindicato]<Acompanhamento>(Jurídico)|Incluir!{sindicatojuridicoincluir}#T
[Sindicato]<Acompanhamento>(Jurídico)|Imprimir!{sindicatojuridicoimprimir}#T
[Sindicato]<Acompanhamento>(Viagem)|Excluir!{sindicatoviagemexcluir}#F
[Sindicato]<Acompanhamento>(Viagem)|Ver!{sindicatoviagemver}#T
[Sindicato]<Acompanhamento>(Viagem)|Alterar!{sindicatoviagemalterar}#F
[Sindicato]<Acompanhamento>(Viagem)|Incluir!{sindicatoviagemincluir}#T
[Sindicato]<Acompanhamento>(Viagem)|Imprimir!{sindicatoviagemimprimir}#T
[Sindicato]<Acompanhamento>(Cálculo)|Ver!{sindicatocalculover}#T
[Sindicato]<Acompanhamento>(Benefício)|Excluir!{sindicatobeneficioexcluir}#F
[Sindicato]<Acompanhamento>(Benefício)|Ver!{sindicatobeneficiover}#T
[Sindicato]<Acompanhamento>(Benefício)|Alterar!{sindicatobeneficioalterar}#F
[Sindicato]<Acompanhamento>(Benefício)|Incluir!{sindicatobeneficioincluir}#T
[Sindicato]<Acompanhamento>(Benefício)|Imprimir!{sindicatobeneficioimprimir}#T
[Sindicato]<Acompanhamento>(Despesa)|Excluir!{sindicatodespesaexcluir}#F
[Sindicato]<Acompanhamento>(Despesa)|Ver!{sindicatodespesaver}#T
[Sindicato]<Acompanhamento>(Despesa)|Alterar!{sindicatodespesaalterar}#F
[Sindicato]<Acompanhamento>(Despesa)|Incluir!{sindicatodespesaincluir}#T
[Sindicato]<Acompanhamento>(Despesa)|Imprimir!{sindicatodespesaimprimir}#T
[Sindicato]<Acompanhamento>(Processo)|Excluir!{sindicatoprocessoexcluir}#F
[Sindicato]<Acompanhamento>(Processo)|Ver!{sindicatoprocessover}#T
[Sindicato]<Acompanhamento>(Processo)|Alterar!{sindicatoprocessoalterar}#F
[Sindicato]<Acompanhamento>(Processo)|Incluir!{sindicatoprocessoincluir}#T
[Sindicato]<Acompanhamento>(Processo)|Imprimir!{sindicatoprocessoimprimir}#T
[Sindicato]<Acompanhamento>(Triagem)|Excluir!{sindicatotriagemexcluir}#F
[Sindicato]<Acompanhamento>(Triagem)|Ver!{sindicatotriagemver}#T
[Sindicato]<Acompanhamento>(Triagem)|Alterar!{sindicatotriagemalterar}#F
[Sindicato]<Acompanhamento>(Triagem)|Incluir!{sindicatotriagemincluir}#T
[Sindicato]<Acompanhamento>(Triagem)|Imprimir!{sindicatotriagemimprimir}#T
[Sindicato]<Acompanhamento>(Homologação)|Excluir!{sindicatohomologacaoexcluir}#F
[Sindicato]<Acompanhamento>(Homologação)|Ver!{sindicatohomologacaover}#T
[Sindicato]<Acompanhamento>(Homologação)|Alterar!{sindicatohomologacaoalterar}#F
[Sindicato]<Acompanhamento>(Homologação)|Incluir!{sindicatohomologacaoincluir}#T
[Sindicato]<Acompanhamento>(Homologação)|Imprimir!{sindicatohomologacaoimprimir}#T
[Sindicato]<Acompanhamento>(Licitação)|Excluir!{sindicatolicitacaoexcluir}#F
[Sindicato]<Acompanhamento>(Licitação)|Ver!{sindicatolicitacaover}#T
[Sindicato]<Acompanhamento>(Licitação)|Alterar!{sindicatolicitacaoalterar}#F
[Sindicato]<Acompanhamento>(Licitação)|Incluir!{sindicatolicitacaoincluir}#T
[Sindicato]<Acompanhamento>(Licitação)|Imprimir!{sindicatolicitacaoimprimir}#T
[Sindicato]<Acompanhamento>(Comunicação)|Excluir!{sindicatocomunicacaoexcluir}#F
[Sindicato]<Acompanhamento>(Comunicação)|Ver!{sindicatocomunicacaover}#T
[Sindicato]<Acompanhamento>(Comunicação)|Alterar!{sindicatocomunicacaoalterar}#F
[Sindicato]<Acompanhamento>(Comunicação)|Incluir!{sindicatocomunicacaoincluir}#T
[Sindicato]<Acompanhamento>(Comunicação)|Imprimir!{sindicatocomunicacaoimprimir}#T
[Sindicato]<Acompanhamento>(Base)|Excluir!{sindicatobaseexcluir}#F
[Sindicato]<Acompanhamento>(Base)|Ver!{sindicatobasever}#T
[Sindicato]<Acompanhamento>(Base)|Alterar!{sindicatobasealterar}#F
[Sindicato]<Acompanhamento>(Base)|Incluir!{sindicatobaseincluir}#T
[Sindicato]<Acompanhamento>(Base)|Imprimir!{sindicatobaseimprimir}#T
[Sindicato]<Acompanhamento>(DSST)|Excluir!{sindicatodsstexcluir}#F
[Sindicato]<Acompanhamento>(DSST)|Ver!{sindicatodsstver}#T
[Sindicato]<Acompanhamento>(DSST)|Alterar!{sindicatodsstalterar}#F
[Sindicato]<Acompanhamento>(DSST)|Incluir!{sindicatodsstincluir}#T
[Sindicato]<Acompanhamento>(DSST)|Imprimir!{sindicatodsstimprimir}#T

[Sindicato]<Gestão de Arrecadação>(Arrecadação)|Ver!{sindicatoarrecadacaover}#T
[Sindicato]<Gestão de Arrecadação>(Mensalidade)|Ver!{sindicatomensalidadever}#T
[Sindicato]<Gestão de Arrecadação>(Mensalidade)|Excluir!{sindicatomensalidadeexcluir}

[Sindicato]<Cadastro>(Trabalhador)|Excluir!{sindicatotrabalhadorexcluir}#F
[Sindicato]<Cadastro>(Trabalhador)|Ver!{sindicatotrabalhadorver}#T
[Sindicato]<Cadastro>(Trabalhador)|Alterar!{sindicatotrabalhadoralterar}#F
[Sindicato]<Cadastro>(Trabalhador)|Incluir!{sindicatotrabalhadorincluir}#T
[Sindicato]<Cadastro>(Trabalhador)|Imprimir!{sindicatotrabalhadorimprimir}#T
[Sindicato]<Cadastro>(Obra)|Excluir!{sindicatoobraexcluir}#F
[Sindicato]<Cadastro>(Obra)|Ver!{sindicatoobraver}#T
[Sindicato]<Cadastro>(Obra)|Alterar!{sindicatoobraalterar}#F
[Sindicato]<Cadastro>(Obra)|Incluir!{sindicatoobraincluir}#T
[Sindicato]<Cadastro>(Obra)|Imprimir!{sindicatoobraimprimir}#T
[Sindicato]<Cadastro>(Órgão)|Excluir!{sindicatoorgaoxcluir}#F
[Sindicato]<Cadastro>(Órgão)|Ver!{sindicatoorgaover}#T
[Sindicato]<Cadastro>(Órgão)|Alterar!{sindicatoorgaoalterar}#F
[Sindicato]<Cadastro>(Órgão)|Incluir!{sindicatoorgaoincluir}#T
[Sindicato]<Cadastro>(Órgão)|Imprimir!{sindicatoorgaoimprimir}#F
[Sindicato]<Cadastro>(CIPA)|Excluir!{sindicatocipaexcluir}#F
[Sindicato]<Cadastro>(CIPA)|Ver!{sindicatocipaver}#T
[Sindicato]<Cadastro>(CIPA)|Alterar!{sindicatocipaalterar}#F
[Sindicato]<Cadastro>(CIPA)|Incluir!{sindicatocipaincluir}#T
[Sindicato]<Cadastro>(CIPA)|Imprimir!{sindicatocipaimprimir}#T
[Sindicato]<Cadastro>(Documento)|Excluir!{sindicatodocumentoexcluir}#F
[Sindicato]<Cadastro>(Documento)|Ver!{sindicatodocumentover}#T
[Sindicato]<Cadastro>(Documento)|Alterar!{sindicatodocumentoalterar}#F
[Sindicato]<Cadastro>(Documento)|Incluir!{sindicatodocumentoincluir}#T
[Sindicato]<Cadastro>(Documento)|Imprimir!{sindicatodocumentoimprimir}#T
[Sindicato]<Cadastro>(Sindicato Documento Parlivo){sindicatodocumentoparlivo}#F

[Sindicato]<Tabela>(Tipo Contribuição)|Excluir!{sindicatotipocontribuicaoexcluir}#F
[Sindicato]<Tabela>(Tipo Contribuição)|Ver!{sindicatotipocontribuicaover}#T
[Sindicato]<Tabela>(Tipo Contribuição)|Alterar!{sindicatotipocontribuicaoalterar}#F
[Sindicato]<Tabela>(Tipo Contribuição)|Incluir!{sindicatotipocontribuicaoincluir}#T

[Parlivo Organizer]<Acesso>(Parlivo Organizer Usuário Virtual){parlivoorganizerusuariovirtual}#F

[Parlivo Organizer]<Gestão de Atividades>(Organizer)|Ver!{parlivoorganizerver}
[Parlivo Organizer]<Gestão de Atividades>(Organizer)|Excluir!{parlivoorganizerxcluir}
[Parlivo Organizer]<Gestão de Atividades>(Parlivo Organizer alterar Concluído){parlivoorganizeralterarconcluido}
[Parlivo Organizer]<Gestão de Atividades>(Parlivo Organizer alterar Atividade){parlivoorganizeralteraratividade}
[Parlivo Organizer]<Gestão de Atividades>(Parlivo Organizer alterar Prazo){parlivoorganizeralterarprazo}
[Parlivo Organizer]<Gestão de Atividades>(Parlivo Organizer alterar Assunto){parlivoorganizeralterarassunto}

[Parlivo Organizer]<Data Center>(Reruderezo Correio)|Ver!{reruderezocorreiover}
[Parlivo Organizer]<Data Center>(Reruderezo Correio)|Imprimir!{reruderezocorreioimprimir}
[Parlivo Organizer]<Data Center>(Reruderezo Correio)|Alterar!{reruderezocorreioalterar}
[Parlivo Organizer]<Data Center>(Reruderezo Correio)|Excluir!{reruderezocorreioexcluir}
[Parlivo Organizer]<Data Center>(Reruderezo Correio)|Incluir!{reruderezocorreioincluir}
[Parlivo Organizer]<Data Center>(Reruderezo Procedimento)|Ver!{reruderezoprocedimentover}
[Parlivo Organizer]<Data Center>(Reruderezo Procedimento)|Imprimir!{reruderezoprocedimentoimprimir}
[Parlivo Organizer]<Data Center>(Reruderezo Procedimento)|Alterar!{reruderezoprocedimentoalterar}
[Parlivo Organizer]<Data Center>(Reruderezo Procedimento)|Excluir!{reruderezoprocedimentoexcluir}
[Parlivo Organizer]<Data Center>(Reruderezo Procedimento)|Incluir!{reruderezoprocedimentoincluir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto)|Ver!{reruderezoprojetover}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto)|Incluir!{reruderezoprojetoincluir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto)|Excluir!{reruderezoprojetoexcluir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto)|Alterar!{reruderezoprojetoalterar}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto)|Imprimir!{reruderezoprojetoimprimir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto)|Desconcluir!{reruderezoprojetodesconcluir}
[Parlivo Organizer]<Data Center>(Scrum)|Ver!{scrumver}
[Parlivo Organizer]<Data Center>(Scrum)|Incluir!{scrumincluir}
[Parlivo Organizer]<Data Center>(Scrum)|Excluir!{scrumexcluir}
[Parlivo Organizer]<Data Center>(Scrum)|Alterar!{scrumalterar}
[Parlivo Organizer]<Data Center>(Scrum)|Imprimir!{scrumimprimir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Etapa)|Incluir!{reruderezoprojetoetapaincluir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Etapa)|Excluir!{reruderezoprojetoetapaexcluir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Etapa)|Alterar!{reruderezoprojetoetapaalterar}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Etapa alterar Projeto){reruderezoprojetoetapaalterarprojeto}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Etapa alterar Concluído){reruderezoprojetoetapaalterarconcluido}#F
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Tabela Tipo)|Incluir!{reruderezoprojetotabelatipoincluir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Tabela Tipo)|Excluir!{reruderezoprojetotabelatipoexcluir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Tabela Tipo)|Alterar!{reruderezoprojetotabelatipoalterar}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Tabela Tipo)|Ver!{reruderezoprojetotabelatipover}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Tabela Origem)|Incluir!{reruderezoprojetotabelaorigemincluir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Tabela Origem)|Excluir!{reruderezoprojetotabelaorigemexcluir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Tabela Origem)|Alterar!{reruderezoprojetotabelaorigemalterar}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Tabela Origem)|Ver!{reruderezoprojetotabelaorigemver}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Ocorrência)|Incluir!{reruderezoprojetoocorrenciaincluir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto Ocorrência)|Excluir!{reruderezoprojetoocorrenciaexcluir}
[Parlivo Organizer]<Data Center>(Reruderezo Projeto e Ocorrência)|Alterar!{reruderezoprojetoeocorrenciaalterar}
[Parlivo Organizer]<Data Center>(Projeto Etapa Debug)|Incluir!{projetoetapadebugincluir}
[Parlivo Organizer]<Data Center>(Projeto Etapa Debug)|Excluir!{projetoetapadebugexcluir}
[Parlivo Organizer]<Data Center>(Projeto Etapa Debug)|Alterar!{projetoetapadebugalterar}
[Parlivo Organizer]<Data Center>(Projeto Etapa Informação)|Incluir!{projetoetapainfoincluir}
[Parlivo Organizer]<Data Center>(Projeto Etapa Informação)|Excluir!{projetoetapainfoexcluir}

[Parlivo Organizer]<Tabelas>(Organizer Departamento)|Ver!{parlivoorganizerdepartamentover}
[Parlivo Organizer]<Tabelas>(Organizer Departamento)|Alterar!{parlivoorganizerdepartamentoalterar}
[Parlivo Organizer]<Tabelas>(Organizer Departamento)|Imprimir!{parlivoorganizerdepartamentoimprimir}
[Parlivo Organizer]<Tabelas>(Excluir Organizer Departamento){parlivoorganizerdepartamentoexcluir}
[Parlivo Organizer]<Tabelas>(Incluir Organizer Departamento){parlivoorganizerdepartamentoincluir}
[Parlivo Organizer]<Tabelas>(Ver Organizer Salário){parlivoorganizersalariover}#F
[Parlivo Organizer]<Tabelas>(Imprimir Organizer Salário){parlivoorganizersalarioimprimir}
[Parlivo Organizer]<Tabelas>(Ver Organizer Setor){parlivoorganizersetorver}
[Parlivo Organizer]<Tabelas>(Alterar Organizer Setor){parlivoorganizersetoralterar}
[Parlivo Organizer]<Tabelas>(Imprimir Organizer Setor){parlivoorganizersetorimprimir}
[Parlivo Organizer]<Tabelas>(Excluir Organizer Setor){parlivoorganizersetorexcluir}
[Parlivo Organizer]<Tabelas>(Incluir Organizer Setor){parlivoorganizersetorincluir}
[Parlivo Organizer]<Tabelas>(Ver Organizer Função){parlivoorganizerfuncaover}
[Parlivo Organizer]<Tabelas>(Alterar Organizer Função){parlivoorganizerfuncaoalterar}
[Parlivo Organizer]<Tabelas>(Imprimir Organizer Função){parlivoorganizerfuncaoimprimir}
[Parlivo Organizer]<Tabelas>(Excluir Organizer Função){parlivoorganizerfuncaoexcluir}
[Parlivo Organizer]<Tabelas>(Incluir Organizer Função){parlivoorganizerfuncaoincluir}
[Parlivo Organizer]<Tabelas>(Ver Organizer Rotina){parlivoorganizerrotinaver}
[Parlivo Organizer]<Tabelas>(Alterar Organizer Rotina){parlivoorganizerrotinaalterar}
[Parlivo Organizer]<Tabelas>(Imprimir Organizer Rotina){parlivoorganizerrotinaimprimir}
[Parlivo Organizer]<Tabelas>(Excluir Organizer Rotina){parlivoorganizerrotinaexcluir}
[Parlivo Organizer]<Tabelas>(Incluir Organizer Rotina){parlivoorganizerrotinaincluir}

[Zoza Pis Cofins]<Tabelas>(Ver SPED F100){spedf100ver}
[Zoza Pis Cofins]<Tabelas>(Incluir SPED F100){spedf100incluir}
[Zoza Pis Cofins]<Tabelas>(Alterar SPED F100){spedf100alterar}
[Zoza Pis Cofins]<Tabelas>(Imprimir SPED F100){spedf100imprimir}
[Zoza Pis Cofins]<Tabelas>(Excluir SPED F100){spedf100excluir}
[Zoza Pis Cofins]<Tabelas>(Ver SPED F120){spedf120ver}
[Zoza Pis Cofins]<Tabelas>(Incluir SPED F120){spedf120incluir}
[Zoza Pis Cofins]<Tabelas>(Alterar SPED F120){spedf120alterar}
[Zoza Pis Cofins]<Tabelas>(Imprimir SPED F120){spedf120imprimir}
[Zoza Pis Cofins]<Tabelas>(Excluir SPED F120){spedf120excluir}
[Zoza Pis Cofins]<Tabelas>(Ver SPED F130){spedf130ver}
[Zoza Pis Cofins]<Tabelas>(Incluir SPED F130){spedf130incluir}
[Zoza Pis Cofins]<Tabelas>(Alterar SPED F130){spedf130alterar}
[Zoza Pis Cofins]<Tabelas>(Imprimir SPED F130){spedf130imprimir}
[Zoza Pis Cofins]<Tabelas>(Excluir SPED F130){spedf130excluir}
[Zoza Pis Cofins]<Tabelas>(Ver SPED F600){spedf600ver}
[Zoza Pis Cofins]<Tabelas>(Incluir SPED F600){spedf600incluir}
[Zoza Pis Cofins]<Tabelas>(Alterar SPED F600){spedf600alterar}
[Zoza Pis Cofins]<Tabelas>(Imprimir SPED F600){spedf600imprimir}
[Zoza Pis Cofins]<Tabelas>(Excluir SPED F600){spedf600excluir}
[Zoza Pis Cofins]<Tabelas>(Ver SPED F700){spedf700ver}
[Zoza Pis Cofins]<Tabelas>(Incluir SPED F700){spedf700incluir}
[Zoza Pis Cofins]<Tabelas>(Alterar SPED F700){spedf700alterar}
[Zoza Pis Cofins]<Tabelas>(Imprimir SPED F700){spedf700imprimir}
[Zoza Pis Cofins]<Tabelas>(Excluir SPED F700){spedf700excluir}
[Zoza Pis Cofins]<Tabelas>(Ver SPED F800){spedf800ver}
[Zoza Pis Cofins]<Tabelas>(Incluir SPED F800){spedf800incluir}
[Zoza Pis Cofins]<Tabelas>(Alterar SPED F800){spedf800alterar}
[Zoza Pis Cofins]<Tabelas>(Imprimir SPED F800){spedf800imprimir}
[Zoza Pis Cofins]<Tabelas>(Excluir SPED F800){spedf800excluir}
[Zoza Pis Cofins]<Tabelas>(Ver SPED 1){sped1ver}
[Zoza Pis Cofins]<Tabelas>(Incluir SPED 1){sped1incluir}
[Zoza Pis Cofins]<Tabelas>(Alterar SPED 1){sped1alterar}
[Zoza Pis Cofins]<Tabelas>(Imprimir SPED 1){sped1imprimir}
[Zoza Pis Cofins]<Tabelas>(Excluir SPED 1){sped1excluir}

[Zoza Fiscal]<Tabelas>(Ver SPED 1200){sped1200ver}
[Zoza Fiscal]<Tabelas>(Incluir SPED 1200){sped1200incluir}
[Zoza Fiscal]<Tabelas>(Alterar SPED 1200){sped1200alterar}
[Zoza Fiscal]<Tabelas>(Imprimir SPED 1200){sped1200imprimir}
[Zoza Fiscal]<Tabelas>(Excluir SPED 1200){sped1200excluir}
[Zoza Fiscal]<Tabelas>(Ver SPED 1210){sped1210ver}
[Zoza Fiscal]<Tabelas>(Incluir SPED 1210){sped1210incluir}
[Zoza Fiscal]<Tabelas>(Alterar SPED 1210){sped1210alterar}
[Zoza Fiscal]<Tabelas>(Imprimir SPED 1210){sped1210imprimir}
[Zoza Fiscal]<Tabelas>(Excluir SPED 1210){sped1210excluir}
[Zoza Fiscal]<Tabelas>(Ver SPED E520){spedE520ver}
[Zoza Fiscal]<Tabelas>(Incluir SPED E520){spedE520incluir}
[Zoza Fiscal]<Tabelas>(Alterar SPED E520){spedE520alterar}
[Zoza Fiscal]<Tabelas>(Imprimir SPED E520){spedE520imprimir}
[Zoza Fiscal]<Tabelas>(Excluir SPED E520){spedE520excluir}
[Zoza Fiscal]<Tabelas>(Ver SPED E530){spedE530ver}
[Zoza Fiscal]<Tabelas>(Incluir SPED E530){spedE530incluir}
[Zoza Fiscal]<Tabelas>(Alterar SPED E530){spedE530alterar}
[Zoza Fiscal]<Tabelas>(Imprimir SPED E530){spedE530imprimir}
[Zoza Fiscal]<Tabelas>(Excluir SPED E530){spedE530excluir}

[Dravos]<Contrato>(Ver Dravos Contrato){drvcontratover}
[Dravos]<Contrato>(Incluir Dravos Contrato){drvcontratoincluir}
[Dravos]<Contrato>(Alterar Dravos Contrato){drvcontratoalterar}
[Dravos]<Contrato>(Excluir Dravos Contrato){drvcontratoexcluir}
[Dravos]<Contrato>(Visualizar Dravos Contrato){drvcontratopreview}
[Dravos]<Contrato>(Ver Dravos Contrato Financeiro){drvcontratofinanceirover}

[Dravos]<Contrato scaneado>(Ver Dravos Contrato Digitalização){drvcontratoscanver}
[Dravos]<Contrato scaneado>(Incluir Dravos Contrato Digitalização){drvcontratoscanincluir}
[Dravos]<Contrato scaneado>(Alterar Dravos Contrato Digitalização){drvcontratoscanalterar}
[Dravos]<Contrato scaneado>(Excluir Dravos Contrato Digitalização){drvcontratoscanexcluir}

[Dravos]<Atividade>(Dravos Atividade Relatório){drvatividaderelatorio}
[Dravos]<Atividade>(Ver Dravos Atividade){drvatividadever}
[Dravos]<Atividade>(Lançar Dravos Atividade){drvatividadelancar}
[Dravos]<Atividade>(Excluir Dravos Atividade){drvatividadeexcluir}
[Dravos]<Atividade>(Alterar Dravos Atividade){drvatividadealterar}
[Dravos]<Atividade>(Dravos Atividade Outros){drvatividadeoutros}
[Dravos]<Atividade>(Dravos Atividade Relatório Geral){drvatividaderelatorio}#F

[Dravos]<Tabelas>(Ver Dravos Tipo){drvtipover}
[Dravos]<Tabelas>(Incluir Dravos Tipo){drvtipoincluir}
[Dravos]<Tabelas>(Alterar Dravos Tipo){drvtipoalterar}
[Dravos]<Tabelas>(Excluir Dravos Tipo){drvtipoexcluir}
[Dravos]<Tabelas>(Ver Dravos Advogado){drvadvogadover}
[Dravos]<Tabelas>(Incluir Dravos Advogado){drvadvogadoincluir}
[Dravos]<Tabelas>(Alterar Dravos Advogado){drvadvogadoalterar}
[Dravos]<Tabelas>(Excluir Dravos Advogado){drvadvogadoexcluir}
[Dravos]<Tabelas>(Ver Dravos Status){drvstatusver}
[Dravos]<Tabelas>(Incluir Dravos Status){drvstatusincluir}
[Dravos]<Tabelas>(Alterar Dravos Status){drvstatusalterar}
[Dravos]<Tabelas>(Excluir Dravos Status){drvstatusexcluir}

[Planejamento orçamentário]<Projeto>(Ver Orçamentário){planejamentoorcamentariover}

[Planejamento orçamentário]<Orçamento Mestre>(Incluir Mestre){planejamentomestreincluir}
[Planejamento orçamentário]<Orçamento Mestre>(Alterar Mestre){planejamentomestrealterar}

[Planejamento orçamentário]<Plano de contas>(Incluir Contas){planejamentocontasincluir}
[Planejamento orçamentário]<Plano de contas>(Alterar Contas){planejamentocontasalterar}

[Planejamento orçamentário]<Centro de Resultado>(Incluir Resultado){planejamentoresultadoincluir}
[Planejamento orçamentário]<Centro de Resultado>(Alterar Resultado){planejamentoresultadoalterar}

)zv";

}  // namespace

// The array decays to a plain pointer here, so its length is lost and the splitter can find the
// end only by the terminating zero. The text opens with a line break right after the opening
// delimiter and has another just before the closing one, so a bare split at line breaks would give
// an empty piece at each end: 2,053 pieces for the 2,051 lines the header counts. Nothing is
// cached in this function, so each call runs the split again; a caller that needs the list often
// should keep the one it got.
QStringList CatalogoSenhaBase() { return LinhasCatalogo(Direitos); }

}  // namespace zv

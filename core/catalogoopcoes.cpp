// The option catalogues: the network options (shared by every workstation) and the options of
// one workstation, one per line, blank lines between groups.
// "[module]<group>(text)|detail!{key}/default\  &mark"
#include "core/catalogo.h"

namespace zv {

namespace {

const char OpcoesRede[] = R"zv(
[Todos os Módulos]<Geral>(Não contar numeração NF-e NFC-e){naocontarnumeracaonfenfce}/T\
[Todos os Módulos]<Geral>(Nota fiscal paulista){notafiscalpaulista}/T\
[Todos os Módulos]<Geral>(Muda dia útil){mudadiautil}/T\
[Todos os Módulos]<Geral>(Quando for Excluir algo peça-me confirmação){confirmaexclusao}/T\
[Todos os Módulos]<Geral>(Usar numeração do multi-empresa para controlar numeração de nota fiscal e Movimento){numeracaomultiempresa}/F\  &VM
[Todos os Módulos]<Geral>(Reter IE desconto total){reteiedescontototal}/T\
[Todos os Módulos]<Geral>(Filme golfinho){filmegolfinhover}/T\
[Todos os Módulos]<Geral>(Converter orçamento pedido fornecedor){converterorcamentopedidofornecedor}/F\
[Todos os Módulos]<Geral>(Troco relógio){trocorelogio}/T\

[Todos os Módulos]<Boleto>(Boleto fantasia){boletofantasia}/T\

[Todos os Módulos]<Vendas + Pedido + Saída de Produto>(Estoque negativo){estoquenegativo}/T\  &VM

[Todos os Módulos]<Vendas + Pedido + orçamento>(Venda exibir margem abaixo){vendaexibirmargemabaixo}/F\
[Todos os Módulos]<Vendas + Pedido + orçamento>(Venda pedir senha lucro abaixo){vendapedirsenhalucroabaixo}/F\

[Todos os Módulos]<Internet>(Teste internet ligada){testeinternetligada}/T\

[Todos os Módulos]<Impressão>(Usar papel A4){usarpapela4}/F\

[Todos os Módulos]<Fechamento de caixa>(Caixa fecha operador sugere horário){cxfechaoperadorsugerehorario}/T\

[Todos os Módulos]<Vida do Cliente>(Vida cliente busca telefone){vidaclientebuscatelefone}/F\
[Todos os Módulos]<Vida do Cliente>(Vida cliente baixa manter data documento){vidaclientebaixamanterdatadocumento}/F\
[Todos os Módulos]<Vida do Cliente>(Vida cliente baixa cartão valor cheio){vidaclientebaixacartaovalorcheio}/F\
[Todos os Módulos]<Vida do Cliente>(Vida senha crédito){vidasenhacredito}/T\

[Todos os Módulos]<Busca de Produtos>(Exibir saldo){exibirsaldo}/T\
[Todos os Módulos]<Busca de Produtos>(Exibir preço custo){exibirprecocusto}/F\
[Todos os Módulos]<Busca de Produtos>(Exibir fornecedor){exibirfornecedor}/T\
[Todos os Módulos]<Busca de Produtos>(Exibir preço revenda){exibirprecorevenda}/F\
[Todos os Módulos]<Busca de Produtos>(Exibir preço promoção revenda){exibirprecopromocaorevenda}/F\
[Todos os Módulos]<Busca de Produtos>(Lista produto saldo maior){listaprodutosaldomaior}/F\
[Todos os Módulos]<Busca de Produtos>(Lista produto detalhada){listaprodutodetalhada}/F\
[Todos os Módulos]<Busca de Produtos>(Lista produto qualquer parte descrição){listaprodutoqualquerpartedescricao}/F\
[Todos os Módulos]<Busca de Produtos>(Lista produto exibir referência){listaprodutoexibirreferencia}/T\
[Todos os Módulos]<Busca de Produtos>(Lista produto exibir subgrupo){listaprodutoexibirsubgrupo}/T\
[Todos os Módulos]<Busca de Produtos>(Lista produto exibir extra 1){listaprodutoexibirextra1}/T\
[Todos os Módulos]<Busca de Produtos>(Lista produto exibir embalagem){listaprodutoexibirembalagem}/T\

[Movimentação de Estoque]<Ordem de Serviço>(Movimento ordem de serviço IPI){movimentoordemservicoipi}/F\
[Movimentação de Estoque]<Ordem de Serviço>(Movimento ordem de serviço KM){movimentoordemservicokm}/F\

[Movimentação de Estoque]<Orçamento>(Movimento orçamento KM){movimentoorcamentokm}/F\

[Movimentação de Estoque]<Todos os Módulos>(Atualizar forma pagamento cliente){atualizarformapagcliente}/F\
[Movimentação de Estoque]<Todos os Módulos>(Movimento ativar extra 1){movimentoativarextra1}/F\
[Movimentação de Estoque]<Todos os Módulos>(Movimento ativar extra 2){movimentoativarextra2}/F\
[Movimentação de Estoque]<Todos os Módulos>(Movimento ativar extra 3){movimentoativarextra3}/F\
[Movimentação de Estoque]<Todos os Módulos>(Movimento série parcial){movserieparcial}/F\
[Movimentação de Estoque]<Todos os Módulos>(CFOP obrigatório n OS itens){cfopobrigatorionositens}/F\
[Movimentação de Estoque]<Todos os Módulos>(Expedição pagamento associado){expedicaopagamentoassociado}/F\
[Movimentação de Estoque]<Todos os Módulos>(Movimento nota fiscal altera financeiro){movnotafiscalalterafinanceiro}/F\
[Movimentação de Estoque]<Todos os Módulos>(Calcula r ICMS retido){calcularicmsretido}/F\
[Movimentação de Estoque]<Todos os Módulos>(Calcula r redução ICMS CPF){calcularreducaoicmscpf}/F\
[Movimentação de Estoque]<Todos os Módulos>(Empresa simples nacional){empresasimplesnacional}/F\
[Movimentação de Estoque]<Todos os Módulos>(Movimento item já lançado){movimentoitemjalancado}/T\
[Movimentação de Estoque]<Todos os Módulos>(Movimento im prima lote produto){movimentoimprimaloteproduto}/F\
[Movimentação de Estoque]<Todos os Módulos>(Referência rodapé){referenciarodape}/F\
[Movimentação de Estoque]<Todos os Módulos>(Movimento exigir lote){movimentoexigirlote}/F\
[Movimentação de Estoque]<Todos os Módulos>(Uso natureza produto){usonaturezaproduto}/F\
[Movimentação de Estoque]<Todos os Módulos>(Estoque negativo orçamento movimento){estoquenegativoorcamentomovimento}/T\  &VM

[Movimentação de Estoque]<Todos os Módulos>(Movimento permite valor zerado){movpermitevalorzerado}/F\
[Movimentação de Estoque]<Todos os Módulos>(Campo obrigatório)|CFOP!{cfopobrigatorio}/T\
[Movimentação de Estoque]<Todos os Módulos>(Estoque ICMS substituição){estoqueicmssubstituicao}/T\
[Movimentação de Estoque]<Todos os Módulos>(Estoque redução ICMS substituição){estoquereducaoicmssubstituicao}/F\
[Movimentação de Estoque]<Todos os Módulos>(Estoque avi só abaixo mínimo){estoqueavisoabaixominimo}/T\
[Movimentação de Estoque]<Todos os Módulos>(Estoque avi só saldo){estoqueavisosaldo}/F\
[Movimentação de Estoque]<Todos os Módulos>(Converter dólar){converterdolar}/T\
[Movimentação de Estoque]<Todos os Módulos>(Cliente venda obriga cadastro){clientevendaobrigacadastro}/T\
[Movimentação de Estoque]<Todos os Módulos>(Visível d estoque in ata rio){visiveldestinatario}/F\
[Movimentação de Estoque]<Todos os Módulos>(Último preço venda){ultimoprecovenda}/T\
[Movimentação de Estoque]<Todos os Módulos>(Aba t e desconto comissão){abatedescontocomissao}/T\
[Movimentação de Estoque]<Todos os Módulos>(Incluir fornecedor venda){incluirfornecedorvenda}/F\  &VM
[Movimentação de Estoque]<Todos os Módulos>(Obrigatório lançar serial){obrigatoriolancarserial}/F\
[Movimentação de Estoque]<Todos os Módulos>(ICMS venda estado cliente){icmsvendaestadocliente}/F\
[Movimentação de Estoque]<Todos os Módulos>(Movimento serviço funcionário exige){movimentoservicofuncionarioexige}/F\
[Movimentação de Estoque]<Todos os Módulos>(Lançar venda kit produção){lancarvendakitproducao}/F\
[Movimentação de Estoque]<Todos os Módulos>(Conta corr entrada e viculada){contacorrenteviculada}/F\
[Movimentação de Estoque]<Todos os Módulos>(Movimento ativar x pedido n item pedido){movimentoativarxpednitemped}/F\

[Movimentação de Estoque]<Kit de Produtos>(Kit exibir serviço){kitexibirservico}/T\
[Movimentação de Estoque]<Kit de Produtos>(Kit exibir produto){kitexibirproduto}/T\
[Movimentação de Estoque]<Kit de Produtos>(Kit exibir Matéria-Prima){kitexibirmatprima}/T\
[Movimentação de Estoque]<Kit de Produtos>(Kit exibir locação){kitexibirlocacao}/T\

[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NF-e não total tributos venda){nfenaotottribvenda}/F\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NF-e não total tributos devolução fornecedor){nfenaotottribdevolucaofornec}/F\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NF-e enviar código do fornecedor){nfeenviarcodfornecedor}/T\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NFC-e enviar código do fornecedor){nfceenviarcodfornecedor}/T\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NF-e exibir vendedor observação){nfeexibirvendedorobs}/F\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NF-e exibir seriais itens){nfeexibirseriaisitens}/T\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NFC-e exibir itens){nfceexibiritens}/T\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NF quantidade transporte){nfqtdetransporte}/T\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(Atividade NF-e IPI base ICMS){atividadenfeipibaseicms}/F\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NF-e base cálculo com frete){nfebasecalculocomfrete}/F\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NF-e observação padrão){nfeobservacaopadrao}/F\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NF-e destacar ICMS normal){nfedestacaricmsnormal}/F\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NF-e base cálculo com IPI){nfebasecalculocomipi}/F\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(NF-e exige PIS COFINS){nfeexigepiscofins}/T\
[Movimentação de Estoque]<Nota Fiscal Eletrônica>(Editar base e ICMS){editarbaseeicms}/F\

[Movimentação de Estoque]<Escolha de Preço>(Visível preço compra){visivelprecocompra}/T\
[Movimentação de Estoque]<Escolha de Preço>(Visível preço custo){visivelprecocusto}/T\
[Movimentação de Estoque]<Escolha de Preço>(Visível preço venda){visivelprecovenda}/T\
[Movimentação de Estoque]<Escolha de Preço>(Visível preço revenda){visivelprecorevenda}/T\
[Movimentação de Estoque]<Escolha de Preço>(Visível preço promoção){visivelprecopromocao}/T\
[Movimentação de Estoque]<Escolha de Preço>(Visível preço promoção revenda){visivelprecopromocaorevenda}/T\

[Movimentação de Estoque]<Impressão>(Nota A5 letter localização){notaa5letterlocalizacao}/F\

[Movimentação de Estoque]<Nota Fiscal>(Nota fiscal código barra){notafiscalcodigobarra}/T\
[Movimentação de Estoque]<Nota Fiscal>(Nota fiscal com fantasia){notafiscalcomfantasia}/T\
[Movimentação de Estoque]<Nota Fiscal>(Campo obrigatório)|Movimento Nota Fiscal Cliente!{movnotafiscalclienteobrigatorio}/T\
[Movimentação de Estoque]<Nota Fiscal>(Nota fiscal unificada){notafiscalunificada}/F\
[Movimentação de Estoque]<Nota Fiscal>(Nota fiscal sugerir número){notafiscalsugerirnumero}/F\
[Movimentação de Estoque]<Nota Fiscal>(Nota fiscal descrição resumida){notafiscaldescricaoresumida}/F\

[Movimentação de Estoque]<Venda consignada>(Campo obrigatório)|Estoque Movimento Data Retorno!{estmovdataretornoobrigatorio}/T\
[Movimentação de Estoque]<Venda consignada>(Estoque movimento consignação pendente){estmovconsignacaopendente}/T\

[Movimentação de Estoque]<Compra>(XML atualize NCM){xmlatualizencm}/F\
[Movimentação de Estoque]<Compra>(Custo muda valor){customudavalor}/T\
[Movimentação de Estoque]<Compra>(Compra muda valor){compramudavalor}/T\
[Movimentação de Estoque]<Compra>(Método cálculo custo médio){metodocalculocustomedio}/F\
[Movimentação de Estoque]<Compra>(Método cálculo ICMS substituição){metodocalculoicmssubstituicao}/F\
[Movimentação de Estoque]<Compra>(Compra altera estoque fornecedor){compraalteraestoquefornecedor}/F\
[Movimentação de Estoque]<Compra>(Compra calcula venda){compracalculavenda}/F\
[Movimentação de Estoque]<Compra>(XML atualize PIS COFINS){xmlatualizepiscofins}/T\
[Movimentação de Estoque]<Compra>(XML ignora unidade relacionada){xmlignoraunidrelacionada}/T\
[Movimentação de Estoque]<Compra>(XML cadastro direto){xmlcadastrodireto}/T\

[Movimentação de Estoque]<Venda>(Movimento venda valor frete no produto){movimentovendavalorfretenoproduto}/F\

[Movimentação de Estoque]<Pedido Cliente>(Pedido imprime emissão){pedidoimprimeemissao}/T\

[Movimentação de Estoque]<Saída Interna>(Saída interna preço custo){saidainternaprecocusto}/T\
[Movimentação de Estoque]<Saída Interna>(Saída interna preço venda){saidainternaprecovenda}/F\

[Estoque]<Unir Venda ou Ordem de produção>(Estoque unir venda juntar itens iguais){estoqueunirvendajuntaritensiguais}/F\

[Estoque]<Cadastro de Estoque>(Aba visível)|Grade!{estoqueabagradever}/T\
[Estoque]<Cadastro de Estoque>(Estoque aba preço hora){estoqueabaprecohora}/T\
[Estoque]<Cadastro de Estoque>(Aba visível)|Cotação!{estoqueabacotacaover}/T\
[Estoque]<Cadastro de Estoque>(Aba visível)|Cindora!{estoqueabacindoraver}/T\
[Estoque]<Cadastro de Estoque>(Aba visível)|Fórmula Personalizada!{estoqueabaformulapersonalizadaver}/T\
[Estoque]<Cadastro de Estoque>(Aba visível)|Oficina!{estoqueabaoficinaver}/T\
[Estoque]<Cadastro de Estoque>(Aba visível)|Tablet!{estoqueabatabletver}/T\
[Estoque]<Cadastro de Estoque>(Aba visível)|Virel!{estoqueabavirelver}/T\
[Estoque]<Cadastro de Estoque>(Aba visível)|Comissão Vendedor!{estoqueabacomissaovendedorver}/T\
[Estoque]<Cadastro de Estoque>(Aba visível)|Home Page!{estoqueabahomepagever}/T\
[Estoque]<Cadastro de Estoque>(Aba visível)|Produção!{estoqueabaproducaover}/T\
[Estoque]<Cadastro de Estoque>(Campo obrigatório)|Grupo!{estoquegrupoobrigatorio}/F\
[Estoque]<Cadastro de Estoque>(Estoque não alterar código){estoquenaoalterarcodigo}/T\
[Estoque]<Cadastro de Estoque>(Campo obrigatório)|Subgrupo!{estoquesubgrupoobrigatorio}/F\
[Estoque]<Cadastro de Estoque>(Estoque sugerir código){estoquesugerircodigo}/T\
[Estoque]<Cadastro de Estoque>(Estoque alterar detalhada){estoquealterardetalhada}/T\
[Estoque]<Cadastro de Estoque>(Estoque excluir referência){estoqueexcluirreferencia}/T\

[Estoque]<Cadastro de Estoque>(Estoque sincronizar NCM){estoquesincronizarncm}/T\
[Estoque]<Cadastro de Estoque>(Estoque sincronizar grupo){estoquesincronizargrupo}/T\
[Estoque]<Cadastro de Estoque>(Estoque sincronizar subgrupo){estoquesincronizarsubgrupo}/T\
[Estoque]<Cadastro de Estoque>(Estoque sincronizar fornecedor){estoquesincronizarfornecedor}/T\
[Estoque]<Cadastro de Estoque>(Estoque sincronizar peso){estoquesincronizarpeso}/F\
[Estoque]<Cadastro de Estoque>(Estoque sincronizar tipo){estoquesincronizartipo}/F\
[Estoque]<Cadastro de Estoque>(Estoque sincronizar unidade){estoquesincronizarunidade}/F\
[Estoque]<Cadastro de Estoque>(Estoque sincronizar detalhada){estoquesincronizardetalhada}/F\
[Estoque]<Cadastro de Estoque>(Estoque sincronizar localização){estoquesincronizarlocalizacao}/F\
[Estoque]<Cadastro de Estoque>(Estoque não sincronizar preço){estoquenaosincronizarpreco}/F\
[Estoque]<Cadastro de Estoque>(Estoque lucro IPI){estoquelucroipi}/F\
[Estoque]<Cadastro de Estoque>(Estoque ativar livraria){estoqueativarlivraria}/F\
[Estoque]<Cadastro de Estoque>(Campo obrigatório)|NCM!{estoquencmobrigatorio}/F\
[Estoque]<Cadastro de Estoque>(Campo obrigatório)|Cadastro Estoque CST!{cadestoquecstobrigatorio}/F\
[Estoque]<Cadastro de Estoque>(Campo obrigatório)|Cadastro Estoque CST PIS COFINS IPI!{cadestoquecstpiscofinsipiobrigatorio}/F\
[Estoque]<Cadastro de Estoque>(Campo obrigatório)|CFOP Saída!{estoquecfopsaidaobrigatorio}/F\
[Estoque]<Cadastro de Estoque>(Campo obrigatório)|CFOP Entrada!{estoquecfopentradaobrigatorio}/F\

[Clinica]<Agendamento>(Dental agenda débito){dentalagendadebito}/T\
[Clinica]<Agendamento>(Dental sábado visível){dentalsabadovisivel}/F\
[Clinica]<Agendamento>(Dental domingo visível){dentaldomingovisivel}/F\

[Clinica]<Agendamento Paciente Chegou>(Dental agenda paciente chegou débito){dentalagendapacientechegoudebito}/T\

[Clinica]<Radiografia>(Dental radiografia rateio desconto){dentalradiografiarateiodesconto}/F\
[Clinica]<Radiografia>(Dental radiografia dentista 1 visível){dentalradiografiadentista1visivel}/T\
[Clinica]<Radiografia>(Dental radiografia dentista 2 visível){dentalradiografiadentista2visivel}/T\
[Clinica]<Radiografia>(Dental radiografia dentista 3 visível){dentalradiografiadentista3visivel}/T\
[Clinica]<Radiografia>(Dental radiografia procedimento dentista visível){dentalradiografiaprocededentistavisivel}/T\
[Clinica]<Radiografia>(Dental radiografia procedimento dentista convidado visível){dentalradiografiaprocededentistaconvidadovisivel}/T\
[Clinica]<Radiografia>(Dental radiografia arcada visível){dentalradiografiaarcadavisivel}/T\
[Clinica]<Radiografia>(Dental visível d 1){dentalvisiveld1}/T\
[Clinica]<Radiografia>(Dental visível d 2){dentalvisiveld2}/T\
[Clinica]<Radiografia>(Dental visível d 3){dentalvisiveld3}/T\
[Clinica]<Radiografia>(Dental visível d 4){dentalvisiveld4}/T\
[Clinica]<Radiografia>(Dental visível d 5){dentalvisiveld5}/T\
[Clinica]<Radiografia>(Dental visível d 6){dentalvisiveld6}/T\
[Clinica]<Radiografia>(Dental visível d 7){dentalvisiveld7}/T\
[Clinica]<Radiografia>(Dental visível d 8){dentalvisiveld8}/T\
[Clinica]<Radiografia>(Dental visível d 9){dentalvisiveld9}/T\
[Clinica]<Radiografia>(Dental visível d 10){dentalvisiveld10}/T\
[Clinica]<Radiografia>(Dental visível d 11){dentalvisiveld11}/T\
[Clinica]<Radiografia>(Dental visível d 12){dentalvisiveld12}/T\
[Clinica]<Radiografia>(Dental visível d 13){dentalvisiveld13}/T\
[Clinica]<Radiografia>(Dental visível d 14){dentalvisiveld14}/T\
[Clinica]<Radiografia>(Dental visível d 15){dentalvisiveld15}/T\
[Clinica]<Radiografia>(Dental visível d 16){dentalvisiveld16}/T\

[Clinica]<Recepção>(Bloqueio marcação orçamento){bloqueiomarcacaoorcamento}/T\
[Clinica]<Recepção>(Pede senha paciente outro profissional){pedesenhapacienteoutroprofissional}/T\
[Clinica]<Recepção>(Campo obrigatório)|Retorno!{retornoobrigatorio}/F\
[Clinica]<Recepção>(Campo obrigatório)|Atendente!{atendenteobrigatorio}/F\

[Tabelas Gerais]<Cliente>(Cliente permite CNPJ igual){clientepermitecnpjigual}/T\  &VM
[Tabelas Gerais]<Cliente>(Cliente permite CPF igual){clientepermitecpfigual}/T\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Hora Técnica!{clientehoratecnicaobriga}/F\
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Razão Social!{clienterazaosocialobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|CEP!{clientecepobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|WhatsApp!{clientewhatsappobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Forma Pagamento!{clienteformapagobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Celular!{clientecelularobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Celular Cobrança!{clientecelularcobrancaobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Telefone Cobrança!{clientetelefonecobrancaobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Telefone Comercial!{clientetelefonecomercialobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Telefone Residencial!{clientetelefoneresidencialobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Inscrição Municipal!{clienteinscricaomunicipalobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Inscrição Estadual!{clienteinscricaoestadualobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Atividade!{clienteatividadeobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Origem Indicação!{clienteorigemindicacaoobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Indicação!{clienteindicacaoobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|CPF!{clientecpfobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|CNPJ!{clientecnpjobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Endereço!{clienteenderecoobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Bairro!{clientebairroobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|País!{clientepaisobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Cidade!{clientecidadeobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|E-mail!{clienteemailobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|E-mail Cobrança L!{clienteemailcobrancalobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Estado!{clienteestadoobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Vendedor!{clientevendedorobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Doutor!{clientedoutorobriga}/F\
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Código!{clientecodigoobriga}/F\  &VM
[Tabelas Gerais]<Cliente>(Campo obrigatório)|Convênio!{clienteconvenioobriga}/F\
[Tabelas Gerais]<Cliente>(Cliente alerta e-mail){clientealertaemail}/F\
[Tabelas Gerais]<Cliente>(Cliente e-mail igual){clienteemailigual}/T\  &VM
[Tabelas Gerais]<Cliente>(Sugira código cliente){sugiracodigocliente}/F\  &VM

[Tabelas Gerais]<Cliente Potencial>(Cliente potencial alerta e-mail){clipotalertaemail}/F\
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Razão Social!{clipotrazaosocialobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Forma Pagamento!{clipotformapagamentoobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|CEP!{clipotcepobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Inscrição Estadual!{clipotinscricaoestadualobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Telefone Comercial!{clipottelefonecomercialobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Celular!{clipotcelularobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|e Celular Cobrança!{clipotecelularcobrancaobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Telefone Cobrança!{clipottelefonecobrancaobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|WhatsApp!{clipotwhatsappobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Atividade!{clipotatividadeobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Convênio!{clipotconvenioobriga}/F\
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Origem Indicação!{clipotorigemindicacaoobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Indicação!{clipotindicacaoobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|O e Nd e Receita!{clipotoenderecobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Bairro!{clipotbairroobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|E-mail!{clipotemailobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|E-mail Cobrança L!{clipotemailcobrancalobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Cidade!{clipotcidadeobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Código!{clipotcodigoobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|País!{clipotpaisobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Estado!{clipotestadoobriga}/F\  &VM
[Tabelas Gerais]<Cliente Potencial>(Campo obrigatório)|Vendedor!{clipotvendedorobriga}/F\  &VM

[Tabelas Gerais]<Cidade>(Cidade obriga código){cidadeobridacodigo}/T\

[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga admissão){vendedorobrigaadmissao}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga identidade){vendedorobrigaidentidade}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga CPF){vendedorobrigacpf}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga nascimento){vendedorobriganascimento}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga endereço){vendedorobrigaendereco}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga bairro){vendedorobrigabairro}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga telefone fixo){vendedorobrigatelfixo}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga telefone comercial){vendedorobrigatelcomercial}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga telefone celular){vendedorobrigatelcelular}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga CEP){vendedorobrigacep}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga cidade){vendedorobrigacidade}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga estado){vendedorobrigaestado}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga e-mail){vendedorobrigaemail}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga e-mail empresa){vendedorobrigaemailempresa}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga setor){vendedorobrigasetor}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga profissão){vendedorobrigaprofissao}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor obriga código){vendedorobrigacodigo}/F\
[Tabelas Gerais]<Funcionário, Vendedor>(Vendedor duplica código){vendedorduplicacodigo}/F\

[Tabelas Gerais]<Fornecedor>(Campo obrigatório)|Fone Comercial!{fornecedorfonecomercialobriga}/T\
[Tabelas Gerais]<Fornecedor>(Campo obrigatório)|Contato!{fornecedorcontatoobriga}/T\

[Tabelas Gerais]<Revenda>(Campo obrigatório)|Razão Social!{revendarazaosocialobriga}/T\
[Tabelas Gerais]<Revenda>(Campo obrigatório)|CEP!{revendacepobriga}/T\
[Tabelas Gerais]<Revenda>(Campo obrigatório)|Inscrição Estadual!{revendainscricaoestadualobriga}/T\
[Tabelas Gerais]<Revenda>(Campo obrigatório)|Telefone Comercial!{revendatelefonecomercialobriga}/T\
[Tabelas Gerais]<Revenda>(Campo obrigatório)|Celular!{revendacelularobriga}/T\
[Tabelas Gerais]<Revenda>(Campo obrigatório)|Atividade!{revendaatividadeobriga}/T\
[Tabelas Gerais]<Revenda>(Campo obrigatório)|CPF!{revendacpfobriga}/T\
[Tabelas Gerais]<Revenda>(Campo obrigatório)|CNPJ!{revendacnpjobriga}/T\
[Tabelas Gerais]<Revenda>(Campo obrigatório)|Endereço!{revendaenderecoobriga}/T\
[Tabelas Gerais]<Revenda>(Campo obrigatório)|Bairro!{revendabairroobriga}/T\
[Tabelas Gerais]<Revenda>(Campo obrigatório)|Cidade!{revendacidadeobriga}/T\
[Tabelas Gerais]<Revenda>(Campo obrigatório)|Estado!{revendaestadoobriga}/T\
[Tabelas Gerais]<Revenda>(Revenda alerta e-mail){revendaalertaemail}/T\

[Email]<Anexo>(E-mail enviar PDF){emailenviarpdf}/T\

[Parlivo]<Atendimento>(Campo obrigatório)|Cliente!{parlivoclienteobrigatorio}/F\
[Parlivo]<Atendimento>(Parlivo preencher contato){parlivopreenchercontato}/T\
[Parlivo]<Atendimento>(Parlivo replicar prazo){parlivoreplicarprazo}/F\
[Parlivo]<Atendimento>(Parlivo contato visível){parlivocontatovisivel}/T\
[Parlivo]<Atendimento>(Parlivo prioridade visível){parlivoprioridadevisivel}/T\
[Parlivo]<Atendimento>(Parlivo relacionado visível){parlivorelacionadovisivel}/T\
[Parlivo]<Atendimento>(Parlivo retorno cliente visível){parlivoretornoclientevisivel}/T\
[Parlivo]<Atendimento>(Parlivo valor visível){parlivovalorvisivel}/T\
[Parlivo]<Atendimento>(Parlivo prazo visível){parlivoprazovisivel}/T\
[Parlivo]<Atendimento>(Parlivo assunto específico visível){parlivoassuntoespecificovisivel}/T\
[Parlivo]<Atendimento>(Parlivo solução visível){parlivosolucaovisivel}/T\
[Parlivo]<Atendimento>(Parlivo solução data retorno){parlivosolucaodataretorno}/T\

[Financeiro]<Geral>(Obrigatório lançar diferença){obrigatoriolancardiferenca}/F\
[Financeiro]<Geral>(Numeração automática){numeracaoautomatica}/T\
[Financeiro]<Geral>(Confirma exclusão com senha){confirmaexclusaocomsenha}/T\
[Financeiro]<Geral>(Financeiro manter filtro){financeiromanterfiltro}/F\
[Financeiro]<Geral>(Financeiro numerar clone){financeironumerarclone}/T\
[Financeiro]<Geral>(Financeiro histórico incremental){financeirohistoricoincremental}/F\
[Financeiro]<Geral>(Baixa usar valor previsto){baixausarvalorprevisto}/F\

[Financeiro]<Receber,Recebido>(Percentual MI tir mesmo número boleto conta){permitirmesmonumboletoconta}/F\
[Financeiro]<Receber,Recebido>(Cliente obrigatório no receber){clienteobrigatorior}/T\
[Financeiro]<Receber,Recebido>(Número cheque obrigatório no receber){numerochequeobrigatorior}/T\
[Financeiro]<Receber,Recebido>(Campo obrigatório)|Principal!{principalobrigar}/T\
[Financeiro]<Receber,Recebido>(Campo obrigatório)|Secundário!{secundarioobrigar}/T\
[Financeiro]<Receber,Recebido>(Conta obrigatório no receber){contaobrigatorior}/T\
[Financeiro]<Receber,Recebido>(Conta visível protocolo NFS-e){contavisivelprotocolonfse}/F\
[Financeiro]<Receber,Recebido>(Documento obrigatório no receber){documentoobrigatorior}/T\
[Financeiro]<Receber,Recebido>(Data documento obrigatório no receber){datadocumentoobrigatorior}/T\
[Financeiro]<Receber,Recebido>(Histórico obrigatório no receber){historicoobrigatorior}/T\
[Financeiro]<Receber,Recebido>(Forma obrigatório no receber){formaobrigatorior}/T\

[Financeiro]<Receber>(Receber mensagem existe boleto){recebermensagemexisteboleto}/T\

[Financeiro]<Pagar,Pagas>(Cliente obrigatório no pagar){clienteobrigatoriop}/T\
[Financeiro]<Pagar,Pagas>(Número cheque obrigatório no pagar){numerochequeobrigatoriop}/T\
[Financeiro]<Pagar,Pagas>(Principal obriga no pagar){principalobrigap}/T\
[Financeiro]<Pagar,Pagas>(Secundário obriga no pagar){secundarioobrigap}/T\
[Financeiro]<Pagar,Pagas>(Conta obrigatório no pagar){contaobrigatoriop}/T\
[Financeiro]<Pagar,Pagas>(Documento obrigatório no pagar){documentoobrigatoriop}/T\
[Financeiro]<Pagar,Pagas>(Data documento obrigatório no pagar){datadocumentoobrigatoriop}/T\
[Financeiro]<Pagar,Pagas>(Histórico obrigatório no pagar){historicoobrigatoriop}/T\
[Financeiro]<Pagar,Pagas>(Forma obrigatório no pagar){formaobrigatoriop}/T\

[Produção]<Lançamento>(Produção imprimir rodapé rodapé){producaoimprimirrodapebottom}/T\
[Produção]<Lançamento>(Produção imprimir memo rodapé){producaoimprimirmemobottom}/T\
[Produção]<Lançamento>(Produção concluir produtos automático){producaoconcluirprodutosauto}/F\
[Produção]<Lançamento>(Produção produtos altura largura){producaoprodutosalturalargura}/F\
[Produção]<Lançamento>(Produção produtos comprimento){producaoprodutoscomprimento}/F\
[Produção]<Lançamento>(Lance matéria prima automático){lancemateriaprimaautomatico}/F\
[Produção]<Lançamento>(Lance processo automático){lanceprocessoautomatico}/F\
[Produção]<Lançamento>(Pagamento automático produção){pagamentoautomaticoproducao}/F\
[Produção]<Lançamento>(Produção exibir custo){producaoexibircusto}/F\
[Produção]<Lançamento>(Produção impressão altura largura){producaoimpressaoalturalargura}/F\
[Produção]<Lançamento>(Produção exibir operador){producaoexibiroperador}/F\
[Produção]<Lançamento>(Produção destino produto){producaodestinoproduto}/F\
[Produção]<Lançamento>(Produzir matéria prima){produzirmateriaprima}/F\
[Produção]<Lançamento>(Produção repetir código){producaorepetircodigo}/F\
[Produção]<Lançamento>(Produção projeto){producaoprojeto}/F\
[Produção]<Lançamento>(Produção medição){producaomedicao}/F\
[Produção]<Lançamento>(Produção último preço venda){producaoultimoprecovenda}/F\
[Produção]<Lançamento>(Produção permite converter sem concluir){producaopermiteconvertersemconcluir}/F\
[Produção]<Lançamento>(Produção manter numeração igual){producaomanternumeracaoigual}/F\
[Produção]<Lançamento>(Produção permite converter com item conc){producaopermiteconvcomitemconc}/T\
[Produção]<Lançamento>(Produca venda financeiro){producavendafinanceiro}/F\
[Produção]<Lançamento>(Produção matéria prima empresa){producaomateriaprimaempresa}/F\
[Produção]<Lançamento>(OP Matéria-Prima permite produto){opmatprimapermiteproduto}/F\
[Produção]<Lançamento>(Modelo produção){modeloproducao}/F\
[Produção]<Lançamento>(Produção Matéria-Prima peso){producaomatprimapeso}/F\
[Produção]<Lançamento>(Produção altera custo estoque){producaoalteracustoestoque}/F\
[Produção]<Lançamento>(Produção Matéria-Prima exibir operador){producaomatprimaexibiroperador}/F\

[Produção]<Obrigatório Preencher>(Obrigatório título 01){obrigatoriotitulo01}/F\
[Produção]<Obrigatório Preencher>(Obrigatório título 02){obrigatoriotitulo02}/F\
[Produção]<Obrigatório Preencher>(Obrigatório título 03){obrigatoriotitulo03}/F\
[Produção]<Obrigatório Preencher>(Obrigatório título 04){obrigatoriotitulo04}/F\
[Produção]<Obrigatório Preencher>(Obrigatório título 05){obrigatoriotitulo05}/F\
[Produção]<Obrigatório Preencher>(Obrigatório título 06){obrigatoriotitulo06}/F\
[Produção]<Obrigatório Preencher>(Obrigatório título 07){obrigatoriotitulo07}/F\
[Produção]<Obrigatório Preencher>(Obrigatório título 08){obrigatoriotitulo08}/F\
[Produção]<Obrigatório Preencher>(Obrigatório título 09){obrigatoriotitulo09}/F\
[Produção]<Obrigatório Preencher>(Obrigatório título 10){obrigatoriotitulo10}/F\
[Produção]<Obrigatório Preencher>(Obrigatório título 11){obrigatoriotitulo11}/F\
[Produção]<Obrigatório Preencher>(Obrigatório título 12){obrigatoriotitulo12}/F\

[Produção]<Sempre Vísivel>(Visível título 01){visiveltitulo01}/F\
[Produção]<Sempre Vísivel>(Visível título 02){visiveltitulo02}/F\
[Produção]<Sempre Vísivel>(Visível título 03){visiveltitulo03}/F\
[Produção]<Sempre Vísivel>(Visível título 04){visiveltitulo04}/F\
[Produção]<Sempre Vísivel>(Visível título 05){visiveltitulo05}/F\
[Produção]<Sempre Vísivel>(Visível título 06){visiveltitulo06}/F\
[Produção]<Sempre Vísivel>(Visível título 07){visiveltitulo07}/F\
[Produção]<Sempre Vísivel>(Visível título 08){visiveltitulo08}/F\
[Produção]<Sempre Vísivel>(Visível título 09){visiveltitulo09}/F\
[Produção]<Sempre Vísivel>(Visível título 10){visiveltitulo10}/F\
[Produção]<Sempre Vísivel>(Visível título 11){visivettitulo11}/F\
[Produção]<Sempre Vísivel>(Visível título 12){visiveltitulo12}/F\
[Produção]<Sempre Vísivel>(Produção visível objeto){producaovisivelobjeto}/F\

[Cindora]<Atendimento Restaurante>(Gourmet recalcular comissão item){gourmetrecalccomissaoitem}/T\
[Cindora]<Atendimento Restaurante>(Cindora transfere marcado){cindoratransferemarcado}/T\
[Cindora]<Atendimento Restaurante>(Cindora excluir marcado){cindoraexcluirmarcado}/T\
[Cindora]<Atendimento Restaurante>(Gertec sem senha){gertecsemsenha}/F\
[Cindora]<Atendimento Restaurante>(Gourmet gertec item Pré-Conta){gourmetgertecitempreconta}/T\
[Cindora]<Atendimento Restaurante>(Campo obrigatório)|Quantidade Pessoas!{qtdepessoasobrigatorio}/T\
[Cindora]<Atendimento Restaurante>(Gourmet abater serviço){gourmetabaterservico}/F\
[Cindora]<Atendimento Restaurante>(Garçom geral){garcomgeral}/F\
[Cindora]<Atendimento Restaurante>(Garçom padrão mesa){garcompadraomesa}/F\
[Cindora]<Atendimento Restaurante>(Garçom manter item novo){garcommanteritemnovo}/F\
[Cindora]<Atendimento Restaurante>(Gourmet concluir cozimento){gourmetconcluircozimento}/F\
[Cindora]<Atendimento Restaurante>(Garçom por produto){garcomporproduto}/F\
[Cindora]<Atendimento Restaurante>(Garçom por produto branco){garcomporprodutobranco}/F\
[Cindora]<Atendimento Restaurante>(Maior valor pizza){maiorvalorpizza}/T\
[Cindora]<Atendimento Restaurante>(Não vende pizza){naovendepizza}/F\
[Cindora]<Atendimento Restaurante>(Automático observação cozinha){autoobscozinha}/F\
[Cindora]<Atendimento Restaurante>(Fração pizza){fracaopizza}/T\
[Cindora]<Atendimento Restaurante>(Gourmet focar mesa){gourmetfocarmesa}/F\
[Cindora]<Atendimento Restaurante>(Desativar serviço opcional){desativarservicoopcional}/F\
[Cindora]<Atendimento Restaurante>(Gourmet excluir motivo){gourmetexcluirmotivo}/T\
[Cindora]<Atendimento Restaurante>(Gourmet item senha){gourmetitemsenha}/T\
[Cindora]<Atendimento Restaurante>(Pré-Conta térmica descrição linhas){precontatermicadesc2linhas}/F\
[Cindora]<Atendimento Restaurante>(Terminal impressão automática){terminalimpautomatica}/F\
[Cindora]<Atendimento Restaurante>(Imprime permanência){imprimepermanencia}/T\
[Cindora]<Atendimento Restaurante>(Imprime cancelamento){imprimecancelamento}/F\
[Cindora]<Atendimento Restaurante>(Impressão automática){impressaoautomatica}/F\
[Cindora]<Atendimento Restaurante>(Impressão cancelado automática){impressaocanceladoautomatica}/F\
[Cindora]<Atendimento Restaurante>(Im prima Pré-Conta troca mesa){imprimaprecontatrocamesa}/T\
[Cindora]<Atendimento Restaurante>(Mensagem serviço opcional){mensagemservicoopcional}/T\
[Cindora]<Atendimento Restaurante>(Fecha r mesa sem Pré-Conta){fecharmesasempreconta}/F\
[Cindora]<Atendimento Restaurante>(Pré-Conta agrupar itens){precontaagruparitens}/T\

[Cindora]<Impressão de Produto>(Gourmet código cozinha){gourmetcodigocozinha}/F\
[Cindora]<Impressão de Produto>(Gourmet cliente cozinha){gourmetclientecozinha}/F\
[Cindora]<Impressão de Produto>(Gourmet endereço cozinha){gourmetenderecocozinha}/F\

[Cindora]<Busca de Produtos>(Gourmet exibir matéria prima busca produto){gourmetexibirmateriaprimabuscaproduto}/T\

[Cindora]<Fast Food>(Exibir Matéria-Prima fast food){exibirmatprimafast}/F\
[Cindora]<Fast Food>(Exibir zerado fast food){exibirzeradofast}/F\
[Cindora]<Fast Food>(Fast food painel randômica){fastpainelrandomica}/T\
[Cindora]<Fast Food>(Fast food excluir senha){fastexcluirsenha}/T\

[Cindora]<Delivery>(Delivery lançar taxa){deliverylancartaxa}/F\
[Cindora]<Delivery>(Delivery impressão produtos){deliveryimpprodutos}/T\

[Cindora]<Relatório>(Relatório gourmet totalizar garçom){relatogourmettotalizargarcom}/T\
[Cindora]<Relatório>(Relatório gourmet totalizar grupo){relatogourmettotalizargrupo}/T\
[Cindora]<Relatório>(Relatório gourmet totalizar produtos e grupo){relatogourmettotalizarprodutosegrupo}/T\
[Cindora]<Relatório>(Relatório gourmet totalizar produtos e serviços){relatogourmettotalizarprodutoseservicos}/T\
[Cindora]<Relatório>(Relatório gourmet repique garçom){relatogourmetrepiquegarcom}/T\
[Cindora]<Relatório>(Relatório gourmet itens cancelados){relatogourmetitenscancelados}/T\
[Cindora]<Relatório>(Relatório gourmet delivery analítico){relatogourmetdeliveryanalitico}/T\
[Cindora]<Relatório>(Relatório gourmet delivery sintético){relatogourmetdeliverysintetico}/T\
[Cindora]<Relatório>(Relatório gourmet retiradas caixa analítico){relatogourmetretiradascaixaanalitico}/T\
[Cindora]<Relatório>(Relatório gourmet total hora){relatogourmettotalhora}/T\
[Cindora]<Relatório>(Relatório gourmet financeiro detalhado){relatogourmetfinanceirodetalhado}/T\
[Cindora]<Relatório>(Relatório gourmet totalizador financeiro){relatogourmettotalizadorfinanceiro}/T\
[Cindora]<Relatório>(Relatório gourmet desconto mesa){relatogourmetdescontomesa}/T\
[Cindora]<Relatório>(Relatório gourmet conta assinada){relatogourmetcontaassinada}/T\
[Cindora]<Relatório>(Relatório gourmet contra vale){relatogourmetcontravale}/T\
[Cindora]<Relatório>(Relatório gourmet conta sem pagamento){relatogourmetcontasempagamento}/T\
[Cindora]<Relatório>(Relatório gourmet total mesa){relatogourmetotalmesa}/T\

[Cindora]<Ficha técnica>(Gourmet custo automático){gourmetcustoautomatico}/F\
[Cindora]<Ficha técnica>(Gourmet baixa ficha técnica){gourmebaixafichatecnica}/T\
[Cindora]<Ficha técnica>(Cindora ficha técnica baixa constante){cindorafichatecnicabaixaconstante}/F\

[Cobrança]<Ocorrência>(Cobrança obriga data retorno){cobrancaobrigadataretorno}/T\

[Tavrino]<Campo Visível>(Tavrino visível valor comissão){tavrinovisivelvalcomissao}/T\
[Tavrino]<Campo Visível>(Tavrino visível previsão){tavrinovisivelprevisao}/T\
[Tavrino]<Campo Visível>(Tavrino visível conclusão){tavrinovisivelconclusao}/T\

[Sintegra]<Geração de Sintegra>(Sintegra zero esquerda){sintegrazeroesquerda}/T\

[Pet Clínica]<Vida do Cliente>(Pet vida animal){petvidaanimal}/T\

[Pet Clínica]<Ordem de Serviço>(Campo obrigatório)|Peso!{petpesoobriga}/F\
[Pet Clínica]<Ordem de Serviço>(Pet comissionado exige){petcomissionadoexige}/F\
[Pet Clínica]<Ordem de Serviço>(Pet item fornecedor){petitemfornecedor}/F\

[Pet Clínica]<Cadastro de animais>(Campo obrigatório)|Raça!{petracaobriga}/F\
[Pet Clínica]<Cadastro de animais>(Campo obrigatório)|Chip!{petchipobriga}/F\
[Pet Clínica]<Cadastro de animais>(Campo obrigatório)|Pelagem!{petpelagemobriga}/F\
[Pet Clínica]<Cadastro de animais>(Campo obrigatório)|Pedigree!{petpedigreeobriga}/F\
[Pet Clínica]<Cadastro de animais>(Campo obrigatório)|Espécie!{petespecieobriga}/F\
[Pet Clínica]<Cadastro de animais>(Campo obrigatório)|Foto!{petfotoobriga}/F\
[Pet Clínica]<Cadastro de animais>(Campo obrigatório)|Nascimento!{petnascimentoobriga}/F\

[Pet Clínica]<Nota A4>(Pet A4 logo){peta4logo}/T\

[Oficina]<Atendimento>(Oficina imprime orçamento configuração){oficinaimprimeorcamentoconfiguracao}/T\
[Oficina]<Atendimento>(Oficina imprime livre configuração){oficinaimprimelivreconfiguracao}/T\
[Oficina]<Atendimento>(Oficina imprime livre chamado){oficinaimprimelivrechamado}/T\
[Oficina]<Atendimento>(Caracteres especiais){caracteresespeciais}/T\
[Oficina]<Atendimento>(Serviço funcionário exige){servicofuncionarioexige}/F\
[Oficina]<Atendimento>(Calcule quantidade){calculeqtde}/F\
[Oficina]<Atendimento>(Oficina alterar data){oficinaalterardata}/T\
[Oficina]<Atendimento>(Permite duas abertas){permiteduasabertas}/T\
[Oficina]<Atendimento>(Libera pendência financeira){liberapendenciafin}/T\
[Oficina]<Atendimento>(Numeração similar){numeracaosimilar}/F\
[Oficina]<Atendimento>(Serviço conversão manter data){servicoconvercaomanterdata}/F\
[Oficina]<Atendimento>(Oficina histórico incremental){oficinahistoricoincremental}/F\
[Oficina]<Atendimento>(Oficina serviço hora técnica){oficinaservicohoratecnica}/F\

[Oficina]<Campo Visível>(Visível percentual comissão){visivelpercomissao}/T\
[Oficina]<Campo Visível>(Visível valor comissão){visivelvalcomissao}/T\
[Oficina]<Campo Visível>(Visível previsão){visivelprevisao}/T\
[Oficina]<Campo Visível>(Visível conclusão){visivelconclusao}/T\
[Oficina]<Campo Visível>(Use preço custo OS){useprecocustoos}/F\
[Oficina]<Campo Visível>(Visível defeito reclamado){visiveldefeitoreclamado}/T\
[Oficina]<Campo Visível>(Visível placa){visivelplaca}/T\

[Oficina]<Impressão>(Serviço imprime código fábrica){servicoimprimecodfab}/T\
[Oficina]<Impressão>(Serviço imprime razão social){servicoimprimerazaosocial}/F\
[Oficina]<Impressão>(Serviço imprime endereço){servicoimprimeendereco}/T\
[Oficina]<Impressão>(Imprime observação OS aberta){imprimeobsosaberta}/T\
[Oficina]<Impressão>(Orçamento imprime código fábrica){orcamentoimprimecodfab}/T\
[Oficina]<Impressão>(Orçamento imprime endereço){orcamentoimprimeendereco}/T\

[Ótica]<Atendimento>(Ótica obriga pai){oticaobrigapai}/F\

[Sindicato]<Trabalhador>(Sindicato trabalhador obriga CPF){sindicatotrabalhadorobrigacpf}/T\
[Sindicato]<Trabalhador>(Sindicato trabalhador obriga endereço){sindicatotrabalhadorobrigaendereco}/T\
[Sindicato]<Trabalhador>(Sindicato trabalhador obriga cidade){sindicatotrabalhadorobrigacidade}/T\
[Sindicato]<Trabalhador>(Sindicato trabalhador obriga CEP){sindicatotrabalhadorobrigacep}/T\
[Sindicato]<Trabalhador>(Sindicato trabalhador obriga identidade){sindicatotrabalhadorobrigaidentidade}/T\
[Sindicato]<Trabalhador>(Sindicato trabalhador obriga PIS){sindicatotrabalhadorobrigapis}/T\

[Frente de Caixa]<Orçamento>(Estoque negativo orçamento){estoquenegativoorcamento}/T\

[Frente de Caixa]<Venda>(Caixa venda sem serial){caixavendasemserial}/T\
[Frente de Caixa]<Venda>(Venda nota simples não imprime troca){vendanotasimplesnaoimprimetroca}/F\

[Frente de Caixa]<Caixa e Balcão>(Caixa exibir formas dinheiro){cxexibirformasdinheiro}/F\
[Frente de Caixa]<Caixa e Balcão>(Caixa balcão vendedor cliente fixo){caixabalcaovendedorclientefixo}/F\
[Frente de Caixa]<Caixa e Balcão>(Caixa venda exibir empresa){caixavendaexibirempresa}/F\
[Frente de Caixa]<Caixa e Balcão>(Caixa usar vendedor cliente){caixausarvendedorcliente}/F\

[Frente de Caixa]<Balcão>(Balcão vendedor fixo){balcaovendedorfixo}/F\
[Frente de Caixa]<Balcão>(Balcão juntar itens){balcaojuntaritens}/F\

[Frente de Caixa]<Expedição>(Expedição não imprime troca){expedicaonaoimprimetroca}/F\
[Frente de Caixa]<Expedição>(Expedição todos checados){expedicaotodoschecados}/F\
[Frente de Caixa]<Expedição>(Expedição sem custódia){expedicaosemcustodia}/F\

[Frente de Caixa]<Caixa>(Caixa código balança peso){caixacodbalancapeso}/F\
[Frente de Caixa]<Caixa>(Caixa captura altera desconto){caixacapturaalteradesconto}/F\

[Vendedor Móvel]<Geral>(Vendedor móvel faz venda){vendedormovelfazvenda}/F\  &VM
[Vendedor Móvel]<Geral>(Vendedor móvel faz ordem de serviço){vendedormovelfazordemservico}/F\  &VM
[Vendedor Móvel]<Geral>(Vendedor móvel carga inteligente){vendedormovelcargainteligente}/F\  &VM
[Vendedor Móvel]<Geral>(Vendedor móvel limite crédito){vendedormovellimitecredito}/F\  &VM
[Vendedor Móvel]<Geral>(Vendedor móvel carga diária){vendedormovelcargadiaria}/F\  &VM

)zv";

const char OpcoesMaquina[] = R"zv(
[Configuração Regional País]<Angola>(Frente de Caixa)|usar vida do cliente perfil titular e dependente!{paisvidatitular}/F\

[Financeiro]<Todos>(Financeiro refresh automático){financeirorefreshautomatico}/F\
[Financeiro]<Todos>(Na Primeira Abertura os primeiro 50 registros sem ordem){financeirorecarrega50}/T\

[Todos os Módulos]<Cupom Eletrônico>(Emitir CF-e SAT final venda){emitircfesatfinalvenda}/F\

[Todos os Módulos]<Geral>(Backup automático){backupautomatico}/T\
[Todos os Módulos]<Geral>(Imprime amarelo){imprimeamarelo}/T\
[Todos os Módulos]<Geral>(Alerta saldo negativo){alertasaldonegativo}/T\
[Todos os Módulos]<Geral>(Zerar estoque){zerarestoque}/F\
[Todos os Módulos]<Geral>(Mouse visível){mousevisivel}/T\
[Todos os Módulos]<Geral>(Gerar relatório){gerarrelatorio}/T\
[Todos os Módulos]<Geral>(Comissão produto){comissaoproduto}/F\
[Todos os Módulos]<Geral>(Display torre gertec){displaytorregertec}/F\
[Todos os Módulos]<Geral>(Existe gaveta){existegaveta}/F\

[Todos os Módulos]<Busca de Produtos>(Busca otimizada internet){buscaotimizadainternet}/F\

[Todos os Módulos]<Vida do Cliente>(Vida cliente focar CPF){vidaclientefocarcpf}/F\

[Todos os Módulos]<Nota fiscal consumidor>(NFC-e impressão item uma linha){nfceimpitemumalinha}/F\
[Todos os Módulos]<Nota fiscal consumidor>(Emitir NFC-e final venda){emitirnfcefinalvenda}/F\
[Todos os Módulos]<Nota fiscal consumidor>(Emitir NFC-e contingência){emitirnfcecontingencia}/F\

[Todos os Módulos]<Fechamento de caixa>(Fechamento caixa resumido){fechamentocaixaresumido}/T\

[Todos os Módulos]<TEF>(TEF força via){tefforcavia}/F\
[Todos os Módulos]<TEF>(TEF cabeçalho via){tefcabecalhovia}/F\
[Todos os Módulos]<TEF>(TEF impressora guilhotina){tefimpressoraguilhotina}/T\

[Todos os Módulos]<Brisol>(Brisol ativo){brisolativo}/T\

[Todos os Módulos]<Pagamento>(Enviar pagamento à vista){enviarpagamentosavista}/T\
[Todos os Módulos]<Pagamento>(Lançar automático){lancarautomatico}/T\

[Frente de Caixa]<Geral>(Situação tributação visível){sittribvisivel}/T\
[Frente de Caixa]<Geral>(Mostra valor retirada){mostravalorretirada}/F\
[Frente de Caixa]<Geral>(Imprimir nota retirada caixa){imprimirnotaretiradacaixa}/F\
[Frente de Caixa]<Geral>(Capturar ordem de serviço visível){capturarordemservicovisivel}/F\
[Frente de Caixa]<Geral>(Capturar Pré-Pedido visível){capturarprepedidovisivel}/F\
[Frente de Caixa]<Geral>(Pagamento preço percentual){pagamentoprecopercentual}/F\
[Frente de Caixa]<Geral>(Imprime assinatura cliente caixa){imprimeassinaturaclientecaixa}/F\
[Frente de Caixa]<Geral>(Mostre foto produto){mostrefotoproduto}/F\
[Frente de Caixa]<Geral>(Caixa imprime troco){caixaimprimetroco}/F\
[Frente de Caixa]<Geral>(Figura randômica){figurarandomica}/F\
[Frente de Caixa]<Geral>(Calculadora visível){calculadoravisivel}/T\
[Frente de Caixa]<Geral>(Usar metro cúbico){UsarMetroCubico}/F\
[Frente de Caixa]<Geral>(Converter orçamento sem apagar){convorcsemapagar}/T\
[Frente de Caixa]<Geral>(Converter orçamento sem apagar Pré-Pedido){convorcsemapagarprepedido}/T\
[Frente de Caixa]<Geral>(Balcão ver orçamento capturar){balcaoverorcamentocapturar}/T\
[Frente de Caixa]<Geral>(Caixa pede código fábrica){caixapedecodfab}/F\
[Frente de Caixa]<Geral>(Promoção desconto){promocaodesconto}/T\
[Frente de Caixa]<Geral>(Caixa operador vendedor){caixaoperadorvendedor}/F\
[Frente de Caixa]<Geral>(Caixa exige confirmação){caixaexigeconfirmacao}/F\

[Frente de Caixa]<Caixa>(Campo obrigatório)|Forma Pagamento!{formapagamentoobrigatorio}/F\
[Frente de Caixa]<Caixa>(Exibir limite){exibirlimite}/F\
[Frente de Caixa]<Caixa>(Caixa desconto total visível){caixadescontototalvisivel}/F\
[Frente de Caixa]<Caixa>(Caixa alterna preço){caixaalternapreco}/F\
[Frente de Caixa]<Caixa>(Capturar orçamento){capturarorcamento}/F\
[Frente de Caixa]<Caixa>(Caixa emitir orçamento){caixaemitirorcamento}/T\
[Frente de Caixa]<Caixa>(Pergunta imprime simples){perguntaimprimesimples}/T\
[Frente de Caixa]<Caixa>(Imprimir delivery){imprimirdelivery}/F\
[Frente de Caixa]<Caixa>(Fornece troco){fornecetroco}/T\
[Frente de Caixa]<Caixa>(Pagamento desconto){pagamentodesconto}/T\

[Frente de Caixa]<Impressão>(Imprime dados cliente emissão){imprimedadosclientemi}/T\
[Frente de Caixa]<Impressão>(Delivery){delivery}/T\
[Frente de Caixa]<Impressão>(Imprime unidade){imprimeunidade}/T\
[Frente de Caixa]<Impressão>(Imprime razão social){imprimerazaosocial}/T\
[Frente de Caixa]<Impressão>(Gaveta não fiscal){gavetanaofiscal}/F\

[Frente de Caixa]<Balcão>(Campo obrigatório)|Caixa Número Envelope!{caixanumeroenvelopeobriga}/F\
[Frente de Caixa]<Balcão>(Balcão cálculo caixa){balcaocalculocaixa}/F\
[Frente de Caixa]<Balcão>(Balcão ver F7){balcaoverf7}/F\
[Frente de Caixa]<Balcão>(Corte visível){cortevisivel}/F\
[Frente de Caixa]<Balcão>(Enviar caixa){enviarcaixa}/F\
[Frente de Caixa]<Balcão>(Troca balcão){trocabalcao}/F\
[Frente de Caixa]<Balcão>(Balcão preço todos){balcaoprecotodos}/F\
[Frente de Caixa]<Balcão>(Balcão ver desconto){balcaoverdesconto}/T\
[Frente de Caixa]<Balcão>(Balcão senha limite){balcaosenhalimite}/T\
[Frente de Caixa]<Balcão>(Balcão alterna preço){balcaoalternapreco}/F\
[Frente de Caixa]<Balcão>(Recebe venda futura){recebevendafutura}/F\

[Frente de Caixa]<Expedição>(Expedição imprime nota){expedicaoimprimenota}/T\
[Frente de Caixa]<Expedição>(Expedição pede código fábrica){expedicaopedecodfab}/F\
[Frente de Caixa]<Expedição>(Expedição ver vendas capturar){expedicaovervendascapturar}/T\
[Frente de Caixa]<Expedição>(Expedição só capturar romaneio){expedicaosocapturarromaneio}/F\

[Cindora]<Atendimento Restaurante>(Imprimir nota retirada gourmet){imprimirnotaretiradagourmet}/T\
[Cindora]<Atendimento Restaurante>(Comprovante pagamento){comprovantepagamento}/T\
[Cindora]<Atendimento Restaurante>(Gourmet impressora guilhotina){gourmetimpressoraguilhotina}/F\
[Cindora]<Atendimento Restaurante>(Dados cheque){dadoscheque}/F\
[Cindora]<Atendimento Restaurante>(Permitido repique){permitidorepique}/F\
[Cindora]<Atendimento Restaurante>(Pré-Conta desconto){precontadesconto}/T\
[Cindora]<Atendimento Restaurante>(Pré-Conta IP){precontaip}/F\
[Cindora]<Atendimento Restaurante>(Tecnologia wireless){tecnologiawireless}/F\
[Cindora]<Atendimento Restaurante>(Gourmet tablet código alfanumérico){gourmettabletcodigoalfanumerico}/F\

[Cindora]<Atendimento Restaurante>(Tecnologia wireless android){tecnologiawirelessandroid}/F\  &GM
[Cindora]<Atendimento Restaurante>(Gourmet tablet transferência mesa){gourmettablettransferenciamesa}/T\  &GM
[Cindora]<Atendimento Restaurante>(Gourmet tablet transferência item){gourmettablettransferenciaitem}/T\  &GM
[Cindora]<Atendimento Restaurante>(Gourmet tablet cancelamento item){gourmettabletcancelamentoitem}/T\  &GM
[Cindora]<Atendimento Restaurante>(Gourmet tablet emitir Pré-Conta){gourmettabletemitirpreconta}/T\  &GM
[Cindora]<Atendimento Restaurante>(Gourmet tablet transferir mesa ocupada){gourmettablettransferirmesaocupada}/T\  &GM
[Cindora]<Atendimento Restaurante>(Gourmet tablet alterar garçom){gourmettabletalterargarcom}/T\  &GM
[Cindora]<Atendimento Restaurante>(Gourmet tablet alterar cliente){gourmettabletalterarcliente}/T\  &GM
[Cindora]<Atendimento Restaurante>(Pré-Conta comissão garçom){precontacomissaogarcon}/T\

[Cindora]<Pocket>(Gourmet pocket transferência mesa){gourmetpockettransferenciamesa}/T\
[Cindora]<Pocket>(Gourmet pocket transferência item){gourmetpockettransferenciaitem}/T\
[Cindora]<Pocket>(Gourmet pocket cancelamento item){gourmetpocketcancelamentoitem}/T\
[Cindora]<Pocket>(Transferir mesa ocupada){transferirmesaocupada}/T\

[Tablet]<Geral>(Caixa tablet){caixatablet}/F\

)zv";

}  // namespace

QStringList CatalogoConfigBase() { return LinhasCatalogo(OpcoesRede); }
QStringList CatalogoConfigBaseLocal() { return LinhasCatalogo(OpcoesMaquina); }

}  // namespace zv

# bash completion for strandelia                           -*- shell-script -*-
# The options follow each command's --help, which a test compares them with (tests/packaging).

_strandelia_new_map() {
    case $prev in
        --fasta)
            _filedir '@(fa|fasta|fna|gff3|gff)?(.gz)'
            return
            ;;
        --genes)
            _filedir '@(gff3|gff|gtf|bed)?(.gz)'
            return
            ;;
        --credits)
            _filedir
            return
            ;;
        --gene-types)
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--fasta --genes --gene-types --credits --force --help' \
            -- "$cur"))
    else
        _filedir -d
    fi
}

_strandelia_add_track() {
    case $prev in
        --kind)
            COMPREPLY=($(compgen -W 'posn blast freq expr graph' -- "$cur"))
            return
            ;;
        --menu | --name | --colour | --color)
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--menu --name --colour --kind --full --help' -- "$cur"))
        return
    fi
    # The map folder first, then the file to convert.
    local i positional=0
    for ((i = 2; i < cword; i++)); do
        case ${words[i]} in
            --menu | --name | --colour | --color | --kind) ((i++)) ;;
            -*) ;;
            *) ((positional++)) ;;
        esac
    done
    if ((positional == 0)); then
        _filedir -d
    else
        _filedir '@(bed|gff3|gff|gtf|bedgraph|bdg|bg|bw|bigwig|bb|bigbed|vcf|blast|outfmt6|m8|bam|cram|posn|freq|expr|graph)?(.gz)'
    fi
}

_strandelia() {
    local cur prev words cword
    _init_completion || return

    if ((cword > 1)); then
        case ${words[1]} in
            new-map)
                _strandelia_new_map
                return
                ;;
            add-track)
                _strandelia_add_track
                return
                ;;
        esac
    fi

    case $prev in
        --map)
            _filedir -d
            return
            ;;
        --batch)
            _filedir
            COMPREPLY+=($(compgen -W '-' -- "$cur"))
            return
            ;;
        --help | -h | --version)
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--map --batch --help --version' -- "$cur"))
        return
    fi
    # A map folder, or on the first word a command that makes one.
    _filedir -d
    if ((cword == 1)); then
        COMPREPLY+=($(compgen -W 'new-map add-track' -- "$cur"))
    fi
}
complete -F _strandelia strandelia

// The floor the program's whole run is measured against: an entry point that
// writes the program's line and exits, with no library and nothing else.

	.text
	.globl	_start
	.type	_start, @function
_start:
	mov	$1, %eax		// write
	mov	$1, %edi
	lea	line(%rip), %rsi
	mov	$10, %edx
	syscall
	mov	$231, %eax		// exit_group
	xor	%edi, %edi
	syscall
	hlt
	.size	_start, .-_start

	.section .rodata
line:	.ascii	"11110010 \n"

	.section .note.GNU-stack,"",%progbits
